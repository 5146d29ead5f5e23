#include "blocs/clients/client_matcher.h"

#include "blocs/clients/client_search_index.h"
#include "blocs/clients/text_fold.h"

#include <algorithm>

ClientMatcher::ClientMatcher(const ClientSearchIndex& index, const ClientFilter& filter, QDate today)
    : m_index(index)
{
    const QString search = filter.search.trimmed();
    if (TextFold::looksLikePhone(search)) {
        m_phone = TextFold::phoneDigits(search);
        m_phoneText = TextFold::fold(search);
    } else if (!search.isEmpty()) {
        for (const QString& word : TextFold::fold(search).split(u' ', Qt::SkipEmptyParts)) {
            m_words.append(word);
            bool digit = false;
            for (const QChar c : word)
                digit = digit || c.isDigit();
            m_wordDigits.append(digit && TextFold::looksLikePhone(word) ? TextFold::phoneDigits(word)
                                                                        : QString());
        }
    }
    m_campaignFilter = filter.hasCampaignFilter();
    m_noCampaign = filter.noCampaign;
    m_campaigns.assign(index.campaigns().size(), 0);
    for (const QString& name : filter.campaigns) {
        const int at = index.campaignIndex(name);
        if (at >= 0)
            m_campaigns[at] = 1;
    }
    m_hasEmail = filter.hasEmail;
    m_cityFilter = !filter.city.trimmed().isEmpty();
    if (m_cityFilter)
        m_city = index.cityIndex(filter.city);
    m_month = filter.birthdayThisMonth ? today.month() : 0;
}

bool ClientMatcher::matchesSearch(int row) const
{
    const QString& text = m_index.text(row);
    if (!m_phoneText.isEmpty())
        return (!m_phone.isEmpty() && m_index.digits(row).contains(m_phone)) || text.contains(m_phoneText);
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        if (text.contains(m_words.at(i)))
            continue;
        const QString& digits = m_wordDigits.at(i);
        if (digits.isEmpty() || !m_index.digits(row).contains(digits))
            return false;
    }
    return true;
}

bool ClientMatcher::matchesCampaign(int row) const
{
    if (m_noCampaign && m_index.inNoCampaign(row))
        return true;
    for (const int* it = m_index.campaignsBegin(row); it != m_index.campaignsEnd(row); ++it)
        if (m_campaigns[*it])
            return true;
    return false;
}

bool ClientMatcher::matches(int row) const
{
    if (m_hasEmail && !m_index.hasEmail(row))
        return false;
    if (m_cityFilter && (m_city < 0 || m_index.cityOf(row) != m_city))
        return false;
    if (m_month && m_index.birthMonth(row) != m_month)
        return false;
    if (m_campaignFilter && !matchesCampaign(row))
        return false;
    return matchesSearch(row);
}

QList<int> ClientMatcher::rowsIn(const std::vector<int>& order) const
{
    QList<int> rows;
    const bool everyRow = m_words.isEmpty() && m_phoneText.isEmpty() && !m_campaignFilter && !m_hasEmail &&
                          !m_cityFilter && !m_month;
    if (everyRow) {
        rows.resize(qsizetype(order.size()));
        std::copy(order.begin(), order.end(), rows.begin());
        return rows;
    }
    for (const int row : order)
        if (matches(row))
            rows.append(row);
    return rows;
}
