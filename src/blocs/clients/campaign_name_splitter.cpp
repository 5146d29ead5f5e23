/*
 * Learns, from the clients themselves, which whole campaign names contain ", ", and uses them to
 * split each client's joined text back into names. partsOf trims each piece and drops empty ones,
 * so learning and splitting see the same parts. The longest learnt name, counted in parts, is kept
 * in m_mostParts and caps the run lengths that split tries.
 */
#include "blocs/clients/campaign_name_splitter.h"

#include <algorithm>

namespace {
const QString kSeparator = QStringLiteral(", ");
// A whole name is looked for over at most this many parts, so that a name made of many commas does not make
// every split try every length.
constexpr qsizetype kMaxNameParts = 8;

QStringList partsOf(const QString& joined)
{
    QStringList parts;
    for (const QStringView part : QStringView(joined).split(kSeparator)) {
        const QStringView name = part.trimmed();
        if (!name.isEmpty())
            parts.append(name.toString());
    }
    return parts;
}
} // namespace

CampaignNameSplitter::CampaignNameSplitter(const QList<Client>& clients)
{
    for (const Client& client : clients) {
        // Only a client counted in exactly one campaign, whose text holds the separator, shows a
        // single name that contains ", ".
        if (client.campaigns.value_or(0) != 1 || !client.campaignNames ||
            !client.campaignNames->contains(kSeparator))
            continue;
        const QStringList parts = partsOf(*client.campaignNames);
        if (parts.size() < 2 || parts.size() > kMaxNameParts)
            continue;
        m_known.insert(parts.join(kSeparator));
        m_mostParts = std::max(m_mostParts, parts.size());
    }
}

QStringList CampaignNameSplitter::split(const Client& client) const
{
    if (!client.campaignNames || client.campaignNames->isEmpty())
        return {};
    QStringList parts = partsOf(*client.campaignNames);
    // The plain split is returned when no name was learnt, when there is only one part, or when
    // there are no more parts than campaigns, since each part is then a whole name.
    if (m_mostParts < 2 || parts.size() < 2 || (client.campaigns && parts.size() <= *client.campaigns))
        return parts;
    QStringList names;
    for (qsizetype at = 0; at < parts.size();) {
        qsizetype take = 1;
        QString name = parts.at(at);
        // Longest runs are tried first. With "North, East" learnt and the parts North, East, West,
        // position 0 takes two parts, then West is taken alone.
        for (qsizetype count = std::min(m_mostParts, parts.size() - at); count > 1; --count) {
            const QString joined = parts.mid(at, count).join(kSeparator);
            if (m_known.contains(joined)) {
                take = count;
                name = joined;
                break;
            }
        }
        names.append(name);
        at += take;
    }
    return names;
}
