#pragma once

#include <QObject>

class ClientFinderCubit;
class ClientsTable;

// Connects the clients table to the finder: a click on a sortable column's header sorts by it (again:
// reversed), the header shows the sort, and the table shows the finder's rows.
class ClientsTableSorting : public QObject
{
    Q_OBJECT
public:
    ClientsTableSorting(ClientsTable* table, ClientFinderCubit& finder);

private:
    void render();

    ClientsTable* m_table;
    ClientFinderCubit& m_finder;
};
