/*
 * Holds a copy of the service's short links and answers the view's roles for each row, building
 * the card texts through UrlCard. setUrls replaces the whole list under a model reset, so views
 * drop their current index and query every row again. Titles, addresses and short links are cut to
 * 2000 characters before any view measures them.
 */
#include "views/short_urls/short_url_list_model.h"

#include "views/short_urls/url_card.h"

namespace {
// Service texts shown on one line are bounded before anything measures them.
QString bounded(const QString& text)
{
    // Text of 2000 characters or fewer passes unchanged; longer text keeps only its first 2000.
    return text.left(2000);
}
} // namespace

ShortUrlListModel::ShortUrlListModel(QObject* parent) : QAbstractListModel(parent) {}

void ShortUrlListModel::setUrls(const QList<ShortUrl>& urls)
{
    beginResetModel();
    m_urls = urls;
    endResetModel();
}

int ShortUrlListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_urls.size());
}

Qt::ItemFlags ShortUrlListModel::flags(const QModelIndex& index) const
{
    // Rows are enabled but neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant ShortUrlListModel::data(const QModelIndex& index, int role) const
{
    // Also covers an index kept from before a reset to fewer links.
    if (!index.isValid() || index.row() >= m_urls.size())
        return {};
    const ShortUrl& url = m_urls.at(index.row());
    switch (role) {
    case TitleRole:
        // An untitled link gives a null QVariant, which the delegate and the screen test with
        // isNull() to drop the title line.
        return url.title ? QVariant(bounded(*url.title)) : QVariant();
    case OriginalUrlRole:
        return bounded(url.originalUrl);
    case ShortLinkRole:
        return bounded(UrlCard::shortLink(url));
    case ClicksRole:
        return UrlCard::clicksText(url);
    case DateRole:
        return UrlCard::formatDate(url.createdAt);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QString text = url.title ? bounded(*url.title) + QStringLiteral(", ") : QString();
        text += bounded(UrlCard::shortLink(url)) + QStringLiteral(" to ") + bounded(url.originalUrl);
        text += QStringLiteral(", ") + UrlCard::clicksText(url);
        return text;
    }
    case Qt::AccessibleDescriptionRole:
        return QStringLiteral("Created ") + UrlCard::formatDate(url.createdAt);
    default:
        return {};
    }
}
