#pragma once

#include "blocs/clients/client_sort.h"
#include "models/client.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What searching, filtering and sorting the clients need, worked out once per loaded list so that a keystroke
// is one pass over prepared data: each client's folded text (name, e-mail, city), its mobile as digits, its
// city and campaigns as small numbers, its birthday month, and the list's order for every sortable column in
// both directions (names and cities in the locale's order).
class ClientSearchIndex
{
public:
    ClientSearchIndex() = default;
    explicit ClientSearchIndex(QList<Client> clients, const QLocale& locale = QLocale());

    const QList<Client>& clients() const { return m_clients; }
    int size() const { return int(m_clients.size()); }

    // Name, e-mail and city folded (TextFold::fold), separated by newlines, as UTF-8.
    std::string_view text(int row) const
    {
        return std::string_view(m_text).substr(m_textStart[row], m_textStart[row + 1] - m_textStart[row]);
    }
    // Every client's text one after the other; row's text runs from textStarts()[row] to textStarts()[row +
    // 1].
    std::string_view allText() const { return m_text; }
    const std::vector<std::size_t>& textStarts() const { return m_textStart; }
    // The mobile's digits (TextFold::phoneDigits), as ASCII.
    std::string_view digits(int row) const
    {
        return std::string_view(m_digits).substr(m_digitsStart[row],
                                                 m_digitsStart[row + 1] - m_digitsStart[row]);
    }
    // Every client's digits one after the other, as allText() and textStarts().
    std::string_view allDigits() const { return m_digits; }
    const std::vector<std::size_t>& digitsStarts() const { return m_digitsStart; }
    bool hasEmail(int row) const { return m_hasEmail[row]; }
    // Index into cities(), or -1 without a city.
    int cityOf(int row) const { return m_city[row]; }
    // 1-12, or 0 when the date of birth is absent or unreadable.
    int birthMonth(int row) const { return m_birthMonth[row]; }
    // Indexes into campaigns() of the client's campaigns.
    const int* campaignsBegin(int row) const { return m_campaignIds.data() + m_campaignStart[row]; }
    const int* campaignsEnd(int row) const { return m_campaignIds.data() + m_campaignStart[row + 1]; }
    bool inNoCampaign(int row) const { return m_campaignStart[row] == m_campaignStart[row + 1]; }

    // The distinct cities present (first spelling seen), in the locale's order.
    const QStringList& cities() const { return m_cities; }
    // The distinct campaign names present, in the locale's order.
    const QStringList& campaigns() const { return m_campaigns; }
    // Index into cities() of a city compared folded, or -1.
    int cityIndex(const QString& city) const;
    // Index into campaigns(), or -1.
    int campaignIndex(const QString& name) const { return m_campaignIndex.value(name, -1); }

    // Every row in the order of the sort (ServiceOrder: 0..size-1).
    const std::vector<int>& order(ClientSort sort) const;

private:
    void readClient(int row, const QDate& epoch);
    void buildOrders(const QLocale& locale);

    QList<Client> m_clients;
    // Every client's text and digits one after the other in one buffer each: a search walks contiguous bytes.
    std::string m_text;
    std::vector<std::size_t> m_textStart;
    std::string m_digits;
    std::vector<std::size_t> m_digitsStart;
    std::vector<std::uint8_t> m_hasEmail;
    std::vector<int> m_city;
    std::vector<std::uint8_t> m_birthMonth;
    std::vector<int> m_birthDay; // days since 1900 for sorting; -1 when absent
    std::vector<int> m_campaignStart;
    std::vector<int> m_campaignIds;
    QStringList m_cities;
    QHash<QString, int> m_cityIndex; // folded city -> index
    QStringList m_campaigns;
    QHash<QString, int> m_campaignIndex;
    // [key][0]: ascending, [key][1]: descending.
    std::array<std::array<std::vector<int>, 2>, 7> m_orders;
};
