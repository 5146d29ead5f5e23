#pragma once

#include "core/substring_finder.h"
#include "models/client_filter.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class ClientSearchIndex;

// A ClientFilter made ready for one list: the search folded into words (or into digits when it looks like a
// phone number), the campaigns and the city as the index's numbers. The index must outlive the matcher.
class ClientMatcher
{
public:
    // today: the month "Birthday this month" looks for.
    ClientMatcher(const ClientSearchIndex& index, const ClientFilter& filter, QDate today);

    bool matches(int row) const;
    // True when every client the search `after` finds is also found by `before` (after extends before), so
    // the clients shown for before can be narrowed instead of searching the whole list again.
    static bool narrows(const QString& before, const QString& after);
    // The matching rows among the given ones, in their order.
    QList<int> rowsAmong(const QList<int>& rows) const;
    // The same for rows found with the search `before`, which this matcher's search extends (narrows) with
    // the same filters: the filters and the words before's words share are not looked at again.
    QList<int> rowsNarrowedFrom(const QList<int>& rows, const QString& before) const;
    // The matching rows, in the given order of all rows (one pass, nothing copied but the row numbers).
    QList<int> rowsIn(const std::vector<int>& order) const;

private:
    bool hasSearch() const { return !m_words.empty() || !m_phoneText.isEmpty(); }
    bool matchesFilters(int row) const;
    bool matchesSearch(int row, std::size_t firstWord = 0) const;
    bool matchesCampaign(int row) const;
    // The search over every client at once: one pass over the index's text (and digits) per word from
    // firstWord on, each occurrence marking its row. 1 where the search matches.
    std::vector<std::uint8_t> searchHits(std::size_t firstWord = 0) const;

    const ClientSearchIndex& m_index;
    // UTF-8 throughout, as the index keeps its text. Every word must be found in the folded text or, for a
    // word of digits, in the mobile.
    std::vector<SubstringFinder> m_words;
    std::vector<SubstringFinder> m_wordDigits; // empty finders for words that are not digits
    SubstringFinder m_phone;     // the whole search as phone digits, when it looks like a number
    SubstringFinder m_phoneText; // the same search folded, for a match in the text
    bool m_campaignFilter = false;
    bool m_noCampaign = false;
    std::vector<std::uint8_t> m_campaigns; // wanted, by index into the index's campaigns
    bool m_hasEmail = false;
    bool m_cityFilter = false;
    int m_city = -1; // -1 with the filter on: a city nobody has
    int m_month = 0;
};
