#include "blocs/clients/client_search_index.h"

#include "blocs/clients/campaign_name_splitter.h"
#include "core/text_fold.h"

#include <QCollator>
#include <QDate>

#include <algorithm>

namespace {
// The date at the start of a "dob" text: "1990-04-17", or the same followed by a time.
QDate birthDate(const std::optional<QString>& dob)
{
    if (!dob || dob->size() < 10)
        return {};
    return QDate::fromString(dob->left(10), Qt::ISODate);
}

// The order of the rows sorted by a key, ascending and descending. Rows where `present` is false come last in
// both, in the service's order; rows with equal keys keep the service's order in both directions.
template <typename Present, typename Compare>
std::array<std::vector<int>, 2> ordersBy(int size, Present present, Compare compare)
{
    std::vector<int> sorted;
    std::vector<int> missing;
    sorted.reserve(size);
    for (int row = 0; row < size; ++row)
        (present(row) ? sorted : missing).push_back(row);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return compare(a, b) < 0; });

    std::vector<int> descending;
    descending.reserve(size);
    // Walk the groups of equal keys from the last one, each group in its own (service) order.
    auto end = sorted.end();
    while (end != sorted.begin()) {
        auto start = end - 1;
        while (start != sorted.begin() && compare(*(start - 1), *start) == 0)
            --start;
        descending.insert(descending.end(), start, end);
        end = start;
    }
    sorted.insert(sorted.end(), missing.begin(), missing.end());
    descending.insert(descending.end(), missing.begin(), missing.end());
    return {std::move(sorted), std::move(descending)};
}

// The C locale collates by code point (every capital before "a"); names then take the common rules.
QLocale collationLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

ClientSearchIndex::ClientSearchIndex(QList<Client> clients, const QLocale& locale)
    : m_clients(std::move(clients))
{
    const int n = size();
    m_textStart.reserve(n + 1);
    m_textStart.push_back(0);
    m_digitsStart.reserve(n + 1);
    m_digitsStart.push_back(0);
    m_hasEmail.resize(n);
    m_city.resize(n);
    m_birthMonth.resize(n);
    m_birthDay.resize(n);
    m_campaignStart.reserve(n + 1);
    m_campaignStart.push_back(0);

    QCollator collator(collationLocale(locale));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);

    // Campaign names as the service joins them ("A, B"), whole names kept whole; the name table is sorted
    // afterwards.
    const CampaignNameSplitter splitter(m_clients);
    QHash<QString, int> firstSeen;
    QStringList seenNames;
    const QDate epoch(1900, 1, 1);
    for (int row = 0; row < n; ++row) {
        readClient(row, epoch);
        for (const QString& key : splitter.split(m_clients.at(row))) {
            auto it = firstSeen.constFind(key);
            if (it == firstSeen.cend()) {
                it = firstSeen.insert(key, int(seenNames.size()));
                seenNames.append(key);
            }
            m_campaignIds.push_back(*it);
        }
        m_campaignStart.push_back(int(m_campaignIds.size()));
    }

    // Sorted campaign names, and the ids renumbered to match.
    m_campaigns = seenNames;
    std::sort(m_campaigns.begin(), m_campaigns.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    std::vector<int> renumber(seenNames.size());
    for (int i = 0; i < m_campaigns.size(); ++i) {
        m_campaignIndex.insert(m_campaigns.at(i), i);
        renumber[firstSeen.value(m_campaigns.at(i))] = i;
    }
    for (int& id : m_campaignIds)
        id = renumber[id];

    // Cities: the same, ranked in the locale's order.
    std::vector<QString> spelling(m_cityIndex.size());
    for (int row = 0; row < n; ++row)
        if (m_city[row] >= 0 && spelling[m_city[row]].isNull())
            spelling[m_city[row]] = m_clients.at(row).city->trimmed();
    std::vector<int> byName(spelling.size());
    for (int i = 0; i < int(byName.size()); ++i)
        byName[i] = i;
    std::sort(byName.begin(), byName.end(),
              [&](int a, int b) { return collator.compare(spelling[a], spelling[b]) < 0; });
    std::vector<int> cityRank(spelling.size());
    for (int rank = 0; rank < int(byName.size()); ++rank) {
        cityRank[byName[rank]] = rank;
        m_cities.append(spelling[byName[rank]]);
    }
    for (auto it = m_cityIndex.begin(); it != m_cityIndex.end(); ++it)
        it.value() = cityRank[it.value()];
    for (int& city : m_city)
        if (city >= 0)
            city = cityRank[city];

    buildOrders(locale);
}

void ClientSearchIndex::readClient(int row, const QDate& epoch)
{
    const Client& client = m_clients.at(row);
    const QString email = client.email.value_or(QString()).trimmed();
    const QString city = client.city.value_or(QString()).trimmed();
    const QString text =
        TextFold::fold(client.name) + u'\n' + TextFold::fold(email) + u'\n' + TextFold::fold(city);
    m_text += text.toStdString();
    m_textStart.push_back(m_text.size());
    m_digits += TextFold::phoneDigits(client.mobile).toStdString();
    m_digitsStart.push_back(m_digits.size());
    m_hasEmail[row] = !email.isEmpty();
    if (city.isEmpty()) {
        m_city[row] = -1;
    } else {
        const QString key = TextFold::fold(city);
        auto it = m_cityIndex.constFind(key);
        if (it == m_cityIndex.cend())
            it = m_cityIndex.insert(key, int(m_cityIndex.size()));
        m_city[row] = *it;
    }
    const QDate dob = birthDate(client.dob);
    m_birthMonth[row] = dob.isValid() ? std::uint8_t(dob.month()) : 0;
    m_birthDay[row] = dob.isValid() ? int(epoch.daysTo(dob)) : -1;
}

void ClientSearchIndex::buildOrders(const QLocale& locale)
{
    const int n = size();
    auto& service = m_orders[int(ClientSortKey::ServiceOrder)];
    service[0].resize(n);
    for (int row = 0; row < n; ++row)
        service[0][row] = row;
    service[1] = service[0];

    QCollator collator(collationLocale(locale));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // One sort key per name, made once: comparing two keys is a byte comparison, not a collation.
    std::vector<QCollatorSortKey> nameKeys;
    nameKeys.reserve(n);
    for (const Client& client : std::as_const(m_clients))
        nameKeys.push_back(collator.sortKey(client.name));
    m_orders[int(ClientSortKey::Name)] = ordersBy(
        n, [](int) { return true; }, [&](int a, int b) { return nameKeys[a].compare(nameKeys[b]); });

    m_orders[int(ClientSortKey::Mobile)] = ordersBy(
        n, [&](int row) { return !digits(row).empty(); },
        [&](int a, int b) {
            // As numbers: the shorter digit string is the smaller number.
            const int bySize = threeWay(digits(a).size(), digits(b).size());
            return bySize ? bySize : digits(a).compare(digits(b));
        });

    std::vector<QString> emails(n);
    for (int row = 0; row < n; ++row)
        emails[row] = m_hasEmail[row] ? TextFold::fold(m_clients.at(row).email->trimmed()) : QString();
    m_orders[int(ClientSortKey::Email)] = ordersBy(
        n, [&](int row) { return bool(m_hasEmail[row]); },
        [&](int a, int b) { return emails[a].compare(emails[b]); });

    m_orders[int(ClientSortKey::City)] = ordersBy(
        n, [&](int row) { return m_city[row] >= 0; },
        [&](int a, int b) { return threeWay(m_city[a], m_city[b]); });

    m_orders[int(ClientSortKey::DateOfBirth)] = ordersBy(
        n, [&](int row) { return m_birthDay[row] >= 0; },
        [&](int a, int b) { return threeWay(m_birthDay[a], m_birthDay[b]); });

    m_orders[int(ClientSortKey::Campaigns)] = ordersBy(
        n, [](int) { return true; },
        [&](int a, int b) {
            return threeWay(m_clients.at(a).campaigns.value_or(0), m_clients.at(b).campaigns.value_or(0));
        });
}

int ClientSearchIndex::cityIndex(const QString& city) const
{
    return m_cityIndex.value(TextFold::fold(city.trimmed()), -1);
}

const std::vector<int>& ClientSearchIndex::order(ClientSort sort) const
{
    return m_orders[int(sort.key)][sort.order == Qt::AscendingOrder ? 0 : 1];
}
