#include "blocs/clients/client_matcher.h"

#include "blocs/clients/client_search_index.h"
#include "core/text_fold.h"

#include <algorithm>
#include <cstring>

namespace {
bool contains(std::string_view haystack, const std::string& needle)
{
    return memmem(haystack.data(), haystack.size(), needle.data(), needle.size()) != nullptr;
}
} // namespace

ClientMatcher::ClientMatcher(const ClientSearchIndex& index, const ClientFilter& filter, QDate today)
    : m_index(index)
{
    const QString search = filter.search.trimmed();
    if (TextFold::looksLikePhone(search)) {
        m_phone = TextFold::phoneDigits(search).toStdString();
        m_phoneText = TextFold::fold(search).toStdString();
    } else if (!search.isEmpty()) {
        for (const QString& word : TextFold::fold(search).split(u' ', Qt::SkipEmptyParts)) {
            m_words.push_back(word.toStdString());
            m_wordDigits.push_back(TextFold::looksLikePhone(word) ? TextFold::phoneDigits(word).toStdString()
                                                                  : std::string());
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
    const std::string_view text = m_index.text(row);
    if (!m_phoneText.empty())
        return (!m_phone.empty() && contains(m_index.digits(row), m_phone)) || contains(text, m_phoneText);
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        if (contains(text, m_words[i]))
            continue;
        const std::string& digits = m_wordDigits[i];
        if (digits.empty() || !contains(m_index.digits(row), digits))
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
    const bool everyRow = m_words.empty() && m_phoneText.empty() && !m_campaignFilter && !m_hasEmail &&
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

bool ClientMatcher::narrows(const QString& before, const QString& after)
{
    const QString b = TextFold::fold(before.trimmed());
    const QString a = TextFold::fold(after.trimmed());
    if (b.isEmpty() || !a.startsWith(b))
        return false;
    const bool phone = TextFold::looksLikePhone(b);
    if (phone != TextFold::looksLikePhone(a))
        return false;
    if (phone)
        return !TextFold::phoneDigits(b).isEmpty(); // "0" finds by text alone, "07" by digits too
    const QString last = b.split(u' ', Qt::SkipEmptyParts).constLast();
    return !TextFold::looksLikePhone(last) || !TextFold::phoneDigits(last).isEmpty();
}

QList<int> ClientMatcher::rowsAmong(const QList<int>& rows) const
{
    QList<int> kept;
    for (const int row : rows)
        if (matches(row))
            kept.append(row);
    return kept;
}
