/*
 * Keeps a filtered and sorted view over whatever list the campaigns holder last loaded. Each load
 * builds two per-row tables: folded names for matching and a collation rank for each name. apply
 * filters the row indices by the folded search, stable-sorts them by the chosen key, and publishes
 * the search, sort, list and rows together. setSearch, setSort and toggleSort all go through
 * apply, so each one keeps the other setting.
 */
#include "blocs/campaigns/campaign_finder_cubit.h"

#include "core/text_fold.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

CampaignFinderCubit::CampaignFinderCubit(const Cubit<CampaignsState>& campaigns, QObject* parent)
    : Cubit<CampaignFinderState>(CampaignFinderState{}, parent)
{
    // follow acts only on CampaignsLoaded. Loading and error states leave the last rows shown. It
    // also runs once below to pick up a list that was already loaded.
    auto follow = [this, &campaigns] {
        if (const auto* loaded = std::get_if<CampaignsLoaded>(&campaigns.state())) {
            load(loaded->campaigns);
            apply(state().search, state().sort);
        }
    };
    connect(&campaigns, &CubitBase::changed, this, follow);
    follow();
}

void CampaignFinderCubit::load(const QList<Campaign>& campaigns)
{
    m_campaigns = campaigns;
    QLocale locale;
    // The C locale has no collation rules of its own, so names are ordered as in English instead.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode sorts digit runs by value, so "Camp 2" comes before "Camp 10".
    collator.setNumericMode(true);
    m_folded.clear();
    for (const Campaign& campaign : std::as_const(m_campaigns))
        m_folded.push_back(TextFold::fold(campaign.name));
    // One collation key per name, made once; the sort then compares ranks.
    std::vector<QCollatorSortKey> keys;
    for (const Campaign& campaign : std::as_const(m_campaigns))
        keys.push_back(collator.sortKey(campaign.name));
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    m_nameRank.assign(keys.size(), 0);
    // Adjacent equal keys share a rank. For names "b", "a", "A", the case-insensitive keys make
    // "a" and "A" equal, so the ranks are b:1, a:0, A:0.
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[order[i - 1]].compare(keys[order[i]]) != 0)
            ++rank;
        m_nameRank[order[i]] = rank;
    }
}

void CampaignFinderCubit::setSearch(const QString& text)
{
    apply(text, state().sort);
}

void CampaignFinderCubit::setSort(CampaignSort sort)
{
    apply(state().search, sort);
}

void CampaignFinderCubit::toggleSort(CampaignSortKey key)
{
    CampaignSort sort{key, Qt::AscendingOrder};
    // Only an ascending sort on the same key flips to descending. A new key, or a descending one,
    // gives ascending.
    if (state().sort.key == key && state().sort.order == Qt::AscendingOrder)
        sort.order = Qt::DescendingOrder;
    setSort(sort);
}

void CampaignFinderCubit::apply(QString search, CampaignSort sort)
{
    // A search that is empty after trimming keeps every row.
    const QString folded = TextFold::fold(search.trimmed());
    QList<int> rows;
    for (int row = 0; row < int(m_campaigns.size()); ++row)
        if (folded.isEmpty() || m_folded[row].contains(folded))
            rows.append(row);
    auto compare = [&](int a, int b) -> int {
        const Campaign& x = m_campaigns.at(a);
        const Campaign& y = m_campaigns.at(b);
        switch (sort.key) {
        case CampaignSortKey::Name:
            // Ranks are small non-negative indices, so their difference gives the sign without
            // overflow.
            return m_nameRank[a] - m_nameRank[b];
        case CampaignSortKey::Members:
            return x.userCount < y.userCount ? -1 : (y.userCount < x.userCount ? 1 : 0);
        case CampaignSortKey::Created:
            return x.createdAt < y.createdAt ? -1 : (y.createdAt < x.createdAt ? 1 : 0);
        // Every pair compares equal, so the stable sort keeps the loaded order, in either
        // direction.
        case CampaignSortKey::ServiceOrder:
            break;
        }
        return 0;
    };
    const bool descending = sort.order == Qt::DescendingOrder;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = compare(a, b);
        // Descending inverts the test instead of reversing the result, so equal rows keep the
        // service's order both ways.
        return descending ? c > 0 : c < 0;
    });
    publish(CampaignFinderState{std::move(search), sort, m_campaigns, std::move(rows)});
}
