/*
 * Keeps one ClientSearchIndex per loaded list and turns each change of search, filter, sort or day
 * into a new published state through apply. The constructor follows the clients cubit's changed
 * signal and also reads its current state at once. A state that is not ClientsLoaded leaves the
 * index and rows untouched. apply either rescans the index in the sort's order or, when only the
 * search grew, narrows the rows already shown.
 */
#include "blocs/clients/client_finder_cubit.h"

#include "blocs/clients/client_matcher.h"
#include "blocs/clients/client_search_index.h"

ClientFinderCubit::ClientFinderCubit(const Cubit<ClientsState>& clients, QObject* parent)
    : Cubit<ClientFinderState>(ClientFinderState{}, parent), m_index(std::make_shared<ClientSearchIndex>())
{
    auto follow = [this, &clients] {
        const auto* loaded = std::get_if<ClientsLoaded>(&clients.state());
        if (!loaded)
            return;
        // A reload that returns the very same list (shared data) keeps the index.
        if (loaded->clients.isSharedWith(m_index->clients()) && !loaded->clients.isEmpty())
            return;
        m_index = std::make_shared<ClientSearchIndex>(loaded->clients);
        apply(state().filter, state().sort);
    };
    connect(&clients, &CubitBase::changed, this, follow);
    follow();
}

ClientFinderCubit::~ClientFinderCubit() = default;

void ClientFinderCubit::setSearch(const QString& text)
{
    ClientFilter filter = state().filter;
    filter.search = text;
    apply(std::move(filter), state().sort);
}

void ClientFinderCubit::setFilter(const ClientFilter& filter)
{
    apply(filter, state().sort);
}

void ClientFinderCubit::setSort(ClientSort sort)
{
    apply(state().filter, sort);
}

void ClientFinderCubit::toggleSort(ClientSortKey key)
{
    ClientSort sort{key, Qt::AscendingOrder};
    // Only a column already sorted ascending flips to descending; a descending column, or a
    // different one, starts ascending.
    if (state().sort.key == key && state().sort.order == Qt::AscendingOrder)
        sort.order = Qt::DescendingOrder;
    setSort(sort);
}

void ClientFinderCubit::setToday(QDate today)
{
    m_today = today;
    m_shownIndex = nullptr; // "Birthday this month" may mean another month now
    apply(state().filter, state().sort);
}

QList<qint64> ClientFinderCubit::shownIds() const
{
    QList<qint64> ids;
    ids.reserve(state().rows.size());
    for (const int row : state().rows)
        ids.append(state().clients.at(row).id);
    return ids;
}

void ClientFinderCubit::apply(ClientFilter filter, ClientSort sort)
{
    const ClientSearchIndex& index = *m_index;
    // The current date is read at each apply while no day is set, so the month can change between
    // calls.
    const ClientMatcher matcher(index, filter, m_today.isValid() ? m_today : QDate::currentDate());
    ClientFinderState next;
    next.filter = std::move(filter);
    next.sort = sort;
    next.clients = index.clients();
    // A keystroke that extends the search only narrows what is shown.
    ClientFilter otherParts = next.filter;
    otherParts.search = state().filter.search;
    const bool narrowing = m_shownIndex == &index && sort == state().sort && otherParts == state().filter &&
                           ClientMatcher::narrows(state().filter.search, next.filter.search);
    next.rows = narrowing ? matcher.rowsNarrowedFrom(state().rows, state().filter.search)
                          : matcher.rowsIn(index.order(sort));
    // Recorded so the next apply can tell whether state().rows came from this index.
    m_shownIndex = &index;
    next.cities = index.cities();
    next.campaigns = index.campaigns();
    publish(std::move(next));
}
