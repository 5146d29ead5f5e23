/*
 * Holds the short links screen's state over a repository it owns. loadUrls publishes Loading, then
 * Loaded or Error. createUrl and deleteUrl call the repository, then reuse loadUrls to refresh the
 * list. Each coroutine keeps a QPointer to itself and publishes nothing if the holder is destroyed
 * during an await.
 */
#include "blocs/short_urls/short_urls_cubit.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcShortUrls, "tavri.short_urls", QtWarningMsg)

QString ShortUrlsCubit::createErrorMessage(const QString& errorText)
{
    // The match is case-sensitive: "Daily limit reached" is shown as it stands, while "Limit
    // Reached" gets the generic text.
    if (errorText.contains(QLatin1String("limit reached"), Qt::CaseSensitive))
        return errorText;
    return createFailedText();
}

ShortUrlsCubit::ShortUrlsCubit(ServiceClient& service, QObject* parent)
    : Cubit<ShortUrlsState>(ShortUrlsInitial{}, parent), m_repository(service)
{
    setPublishEqualStates(true);
}

QCoro::Task<> ShortUrlsCubit::loadUrls()
{
    QPointer<ShortUrlsCubit> self(this);
    publish(ShortUrlsLoading{});
    try {
        QList<ShortUrl> urls = co_await m_repository.getUrls();
        if (!self)
            co_return;
        publish(ShortUrlsLoaded{std::move(urls)});
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcShortUrls) << text;
        publish(ShortUrlsError{text});
    }
}

QCoro::Task<bool> ShortUrlsCubit::createUrl(QString originalUrl, std::optional<QString> title)
{
    QPointer<ShortUrlsCubit> self(this);
    bool created = false;
    try {
        co_await m_repository.createUrl(originalUrl, title);
        created = true;
    } catch (...) {
        if (!self)
            co_return false;
        const QString text = errorText(std::current_exception());
        qCWarning(lcShortUrls) << "creating failed:" << text;
        publish(ShortUrlsError{createErrorMessage(text)});
    }
    // The list is reloaded after a refusal too, so it still matches the service; the returned flag
    // reports only whether the create succeeded.
    if (self)
        co_await loadUrls();
    co_return created;
}

QCoro::Task<> ShortUrlsCubit::deleteUrl(qint64 id)
{
    QPointer<ShortUrlsCubit> self(this);
    try {
        co_await m_repository.deleteUrl(id);
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcShortUrls) << "deleting failed:" << text;
        publish(ShortUrlsError{text});
        // A failed delete skips the reload.
        co_return;
    }
    if (self)
        co_await loadUrls();
}
