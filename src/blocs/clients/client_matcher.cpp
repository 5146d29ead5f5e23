/*
 * Decides which rows of a ClientSearchIndex pass a ClientFilter. The constructor prepares the
 * search once: either whole-search finders when it looks like a phone number, or one text finder
 * per folded word with a parallel digits finder. It also turns campaign and city names into the
 * index's numbers. rowsIn walks a sort order, scanning the index's joined buffers once per word.
 * rowsNarrowedFrom rechecks only the words a grown search can have changed. The filters are
 * per-row lookups, and matches checks them before the search.
 */
#include "blocs/clients/client_matcher.h"

#include "blocs/clients/client_search_index.h"
#include "core/text_fold.h"

#include <algorithm>

namespace {
// Sets hits[row] for each row whose part of buffer (from starts[row] to starts[row + 1]) holds the needle.
void markRows(const SubstringFinder& needle, std::string_view buffer, const std::vector<std::size_t>& starts,
              std::vector<std::uint8_t>& hits)
{
    // An empty needle occurs everywhere, so every row is marked.
    const std::size_t size = needle.needle().size();
    if (size == 0) {
        std::fill(hits.begin(), hits.end(), 1);
        return;
    }
    std::size_t row = 0;
    std::size_t at = 0;
    while ((at = needle.find(buffer, at)) != std::string_view::npos) {
        // Occurrences come left to right and starts is ascending with one entry past the last row,
        // so row only moves forward.
        while (starts[row + 1] <= at)
            ++row;
        const std::size_t end = starts[row + 1];
        // With starts {0, 5, 9} and a 3-byte needle found at 3, the match runs to 6, past row 0's
        // end of 5, so it spans two clients and does not count.
        if (at + size <= end) {
            hits[row] = 1;
            at = end; // the row is found: on to the next one
        } else {
            ++at; // an occurrence across two clients' texts is none
        }
    }
}
} // namespace

ClientMatcher::ClientMatcher(const ClientSearchIndex& index, const ClientFilter& filter, QDate today)
    : m_index(index)
{
    const QString search = filter.search.trimmed();
    // A phone-like search is matched as a whole, against the mobile's digits or the folded text,
    // and is not split into words.
    if (TextFold::looksLikePhone(search)) {
        m_phone = SubstringFinder(TextFold::phoneDigits(search).toStdString());
        m_phoneText = SubstringFinder(TextFold::fold(search).toStdString());
    } else if (!search.isEmpty()) {
        for (const QString& word : TextFold::fold(search).split(u' ', Qt::SkipEmptyParts)) {
            m_words.emplace_back(word.toStdString());
            // An empty finder is pushed for a word that is not phone-like, so m_wordDigits[i]
            // stays paired with m_words[i].
            m_wordDigits.emplace_back(
                TextFold::looksLikePhone(word) ? TextFold::phoneDigits(word).toStdString() : std::string());
        }
    }
    m_campaignFilter = filter.hasCampaignFilter();
    m_noCampaign = filter.noCampaign;
    m_campaigns.assign(index.campaigns().size(), 0);
    for (const QString& name : filter.campaigns) {
        // Names the index does not know stay unwanted; a filter naming only those matches rows
        // only through noCampaign.
        const int at = index.campaignIndex(name);
        if (at >= 0)
            m_campaigns[at] = 1;
    }
    m_hasEmail = filter.hasEmail;
    m_cityFilter = !filter.city.trimmed().isEmpty();
    if (m_cityFilter)
        m_city = index.cityIndex(filter.city);
    // 0 disables the month check, since known birth months are 1-12.
    m_month = filter.birthdayThisMonth ? today.month() : 0;
}

bool ClientMatcher::matchesSearch(int row, std::size_t firstWord) const
{
    const std::string_view text = m_index.text(row);
    // With no phone digits, m_phone is empty and only the text can match.
    if (!m_phoneText.isEmpty())
        return (!m_phone.isEmpty() && m_phone.foundIn(m_index.digits(row))) || m_phoneText.foundIn(text);
    for (std::size_t i = firstWord; i < m_words.size(); ++i) {
        // Every word must be found, in the text or, for a phone-like word, in the mobile's digits;
        // a word failing both rejects the row.
        if (m_words[i].foundIn(text))
            continue;
        const SubstringFinder& digits = m_wordDigits[i];
        if (digits.isEmpty() || !digits.foundIn(m_index.digits(row)))
            return false;
    }
    return true;
}

std::vector<std::uint8_t> ClientMatcher::searchHits(std::size_t firstWord) const
{
    const std::size_t n = std::size_t(m_index.size());
    if (!m_phoneText.isEmpty()) {
        std::vector<std::uint8_t> hits(n, 0);
        if (!m_phone.isEmpty())
            markRows(m_phone, m_index.allDigits(), m_index.digitsStarts(), hits);
        markRows(m_phoneText, m_index.allText(), m_index.textStarts(), hits);
        return hits;
    }
    // Rows start as hits and each word's marks are ANDed in, so a row must hold every word; with
    // no words from firstWord on, every row passes.
    std::vector<std::uint8_t> hits(n, 1);
    std::vector<std::uint8_t> word(n);
    for (std::size_t i = firstWord; i < m_words.size(); ++i) {
        std::fill(word.begin(), word.end(), 0);
        markRows(m_words[i], m_index.allText(), m_index.textStarts(), word);
        if (!m_wordDigits[i].isEmpty())
            markRows(m_wordDigits[i], m_index.allDigits(), m_index.digitsStarts(), word);
        for (std::size_t row = 0; row < n; ++row)
            hits[row] &= word[row];
    }
    return hits;
}

bool ClientMatcher::matchesCampaign(int row) const
{
    // noCampaign admits clients with no campaigns; any other client passes if one of its campaigns
    // is wanted.
    if (m_noCampaign && m_index.inNoCampaign(row))
        return true;
    for (const int* it = m_index.campaignsBegin(row); it != m_index.campaignsEnd(row); ++it)
        if (m_campaigns[*it])
            return true;
    return false;
}

bool ClientMatcher::matches(int row) const
{
    return matchesFilters(row) && matchesSearch(row);
}

bool ClientMatcher::matchesFilters(int row) const
{
    if (m_hasEmail && !m_index.hasEmail(row))
        return false;
    if (m_cityFilter && (m_city < 0 || m_index.cityOf(row) != m_city))
        return false;
    if (m_month && m_index.birthMonth(row) != m_month)
        return false;
    return !m_campaignFilter || matchesCampaign(row);
}

QList<int> ClientMatcher::rowsIn(const std::vector<int>& order) const
{
    QList<int> rows;
    const bool filters = m_campaignFilter || m_hasEmail || m_cityFilter || m_month;
    // Nothing to check: the order is copied as it stands.
    if (!hasSearch() && !filters) {
        rows.resize(qsizetype(order.size()));
        std::copy(order.begin(), order.end(), rows.begin());
        return rows;
    }
    if (!hasSearch()) {
        for (const int row : order)
            if (matchesFilters(row))
                rows.append(row);
        return rows;
    }
    // The search is one scan over every client, and the filters are then checked only for rows it
    // hit.
    const std::vector<std::uint8_t> hits = searchHits();
    for (const int row : order)
        if (hits[std::size_t(row)] && (!filters || matchesFilters(row)))
            rows.append(row);
    return rows;
}

bool ClientMatcher::narrows(const QString& before, const QString& after)
{
    const QString b = TextFold::fold(before.trimmed());
    const QString a = TextFold::fold(after.trimmed());
    // An empty earlier search showed everything unfiltered by text, and a search that does not
    // extend it may find other rows.
    if (b.isEmpty() || !a.startsWith(b))
        return false;
    const bool phone = TextFold::looksLikePhone(b);
    // Switching between phone and word matching changes how rows are found, so the shown rows
    // cannot be reused.
    if (phone != TextFold::looksLikePhone(a))
        return false;
    if (phone)
        return !TextFold::phoneDigits(b).isEmpty(); // "0" finds by text alone, "07" by digits too
    // A last word that looks like a number but yields no digits matched by text alone; once it
    // grows digits it may also match mobiles and find rows not shown before.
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

QList<int> ClientMatcher::rowsNarrowedFrom(const QList<int>& rows, const QString& before) const
{
    // Every word of before but its last (which may have grown) is a word of this search, already matched.
    std::size_t firstWord = 0;
    // A phone search is one unit and is rechecked whole, from word 0.
    if (m_phoneText.isEmpty()) {
        const qsizetype words = TextFold::fold(before.trimmed()).split(u' ', Qt::SkipEmptyParts).size();
        firstWord = std::size_t(std::max<qsizetype>(words - 1, 0));
    }
    QList<int> kept;
    // With 1000 clients, 200 rows exceed 125 and take the single scan, while 100 rows are checked
    // one by one.
    if (rows.size() > m_index.size() / 8) {
        // Many rows: one pass over all the text is cheaper than a search per row.
        const std::vector<std::uint8_t> hits = searchHits(firstWord);
        for (const int row : rows)
            if (hits[std::size_t(row)])
                kept.append(row);
        return kept;
    }
    // The filters are not rechecked here, because narrowing is only chosen when they are
    // unchanged.
    for (const int row : rows)
        if (matchesSearch(row, firstWord))
            kept.append(row);
    return kept;
}
