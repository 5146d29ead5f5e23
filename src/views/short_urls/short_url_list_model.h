#pragma once

#include "models/short_url.h"

#include <QAbstractListModel>
#include <QList>

// The short links of the list, one row each in the service's order.
class ShortUrlListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        TitleRole = Qt::UserRole + 1, // null when the link has no title
        OriginalUrlRole,
        ShortLinkRole, // UrlCard::shortLink
        ClicksRole,    // "<n> clicks"
        DateRole,      // UrlCard::formatDate
    };

    explicit ShortUrlListModel(QObject* parent = nullptr);

    void setUrls(const QList<ShortUrl>& urls);
    const ShortUrl& urlAt(int row) const { return m_urls.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<ShortUrl> m_urls;
};
