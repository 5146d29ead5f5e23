#pragma once

#include "blocs/clients/client_finder_state.h"
#include "blocs/clients/clients_state.h"
#include "core/cubit.h"

#include <QDate>

#include <memory>

class ClientSearchIndex;

// Search, filters and sort over the clients a state holder loaded (the ClientsCubit). Each loaded list is
// indexed once (ClientSearchIndex); a change of the search, a filter or the sort is then one pass over the
// index, and the filter and sort stay when the list is loaded again.
class ClientFinderCubit : public Cubit<ClientFinderState>
{
    Q_OBJECT
public:
    explicit ClientFinderCubit(const Cubit<ClientsState>& clients, QObject* parent = nullptr);
    ~ClientFinderCubit() override;

    void setSearch(const QString& text);
    void setFilter(const ClientFilter& filter);
    void setSort(ClientSort sort);
    // A click on a column's header: that column ascending, or the other direction when it is already sorted.
    void toggleSort(ClientSortKey key);
    // The day "Birthday this month" is measured from (today when not set).
    void setToday(QDate today);

    // The clients shown, in their order.
    int shownCount() const { return int(state().rows.size()); }
    int totalCount() const { return int(state().clients.size()); }
    const Client& shownClient(int i) const { return state().clients.at(state().rows.at(i)); }
    QList<qint64> shownIds() const;

private:
    void apply(ClientFilter filter, ClientSort sort);

    std::shared_ptr<const ClientSearchIndex> m_index;
    const ClientSearchIndex* m_shownIndex = nullptr; // the index the state's rows were found in
    QDate m_today;
};
