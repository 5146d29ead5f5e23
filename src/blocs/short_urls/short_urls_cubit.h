#pragma once

#include "blocs/short_urls/short_urls_state.h"
#include "core/cubit.h"
#include "repositories/short_url_repository.h"

#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// The short links screen's state holder, around a repository of its own. Every state is published, even one
// equal to the current one, so that a repeated error shows its message again. Never throws.
class ShortUrlsCubit : public Cubit<ShortUrlsState>
{
    Q_OBJECT
public:
    // The message of a refused creation whose error text does not say that a limit was reached.
    static QString createFailedText() { return QStringLiteral("Failed to create short URL"); }
    // What a refused creation shows: the error's text when it contains "limit reached", else
    // createFailedText().
    static QString createErrorMessage(const QString& errorText);

    explicit ShortUrlsCubit(ServiceClient& service, QObject* parent = nullptr);

    // Publishes ShortUrlsLoading, then ShortUrlsLoaded or ShortUrlsError.
    QCoro::Task<> loadUrls();
    // Creates the link, then reloads. A refusal publishes ShortUrlsError (createErrorMessage), then reloads.
    // True when the link was created.
    QCoro::Task<bool> createUrl(QString originalUrl, std::optional<QString> title);
    // Deletes the link, then reloads; a failure publishes ShortUrlsError with the error's text form.
    QCoro::Task<> deleteUrl(qint64 id);

private:
    ShortUrlRepository m_repository;
};
