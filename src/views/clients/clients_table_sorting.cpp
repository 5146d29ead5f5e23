/*
 * Keeps the clients table's header and model in step with the finder cubit. A header click on a
 * sortable column asks the finder to toggle that key. The finder's changed signal then runs
 * render, which copies the finder's rows, sort column and order into the model and the header
 * indicator. The finder's state decides what is shown: a click on the action column is undone by
 * rendering again.
 */
#include "views/clients/clients_table_sorting.h"

#include "blocs/clients/client_finder_cubit.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {
// ServiceOrder has no column and maps to -1, which clears the header's indicator and the model's
// sort column.
int columnOf(ClientSortKey key)
{
    switch (key) {
    case ClientSortKey::Name:
        return ClientsTableModel::NameColumn;
    case ClientSortKey::Mobile:
        return ClientsTableModel::MobileColumn;
    case ClientSortKey::Email:
        return ClientsTableModel::EmailColumn;
    case ClientSortKey::City:
        return ClientsTableModel::CityColumn;
    case ClientSortKey::DateOfBirth:
        return ClientsTableModel::DobColumn;
    case ClientSortKey::Campaigns:
        return ClientsTableModel::CampaignsColumn;
    case ClientSortKey::ServiceOrder:
        break;
    }
    return -1;
}

// The inverse of columnOf over the six keys that have a column; the action column gets no key.
std::optional<ClientSortKey> keyOf(int column)
{
    for (const ClientSortKey key :
         {ClientSortKey::Name, ClientSortKey::Mobile, ClientSortKey::Email, ClientSortKey::City,
          ClientSortKey::DateOfBirth, ClientSortKey::Campaigns})
        if (columnOf(key) == column)
            return key;
    return std::nullopt;
}
} // namespace

ClientsTableSorting::ClientsTableSorting(ClientsTable* table, ClientFinderCubit& finder)
    : QObject(table), m_table(table), m_finder(finder)
{
    QHeaderView* header = table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The indicator must be able to show no column at all, as happens when the finder sorts by
    // ServiceOrder.
    header->setSortIndicatorClearable(true);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (const std::optional<ClientSortKey> key = keyOf(column))
            m_finder.toggleSort(*key);
        else
            render(); // the header moved its indicator by itself: put back the finder's
    });
    connect(&m_finder, &CubitBase::changed, this, &ClientsTableSorting::render);
    render();
}

void ClientsTableSorting::render()
{
    const ClientFinderState& state = m_finder.state();
    ClientsTableModel* model = m_table->clientsModel();
    // setRows skips the reset when the finder left the same rows of the same list, so render may
    // run on every change of the finder.
    model->setRows(state.clients, state.rows);
    const int column = columnOf(state.sort.key);
    model->setSortColumn(column, state.sort.order);
    QHeaderView* header = m_table->horizontalHeader();
    // Signals are blocked while the indicator is set, so the header does not report the change as
    // a user's sort.
    const QSignalBlocker blocker(header);
    header->setSortIndicator(column, state.sort.order);
}
