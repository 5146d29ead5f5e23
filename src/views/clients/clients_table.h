#pragma once

#include "views/clients/client_action.h"
#include "widgets/action_table_view.h"

class ClientsTableDelegate;
class ClientsTableModel;

// The clients table: seven columns sized by their relative widths (the "Action" column never narrower
// than its buttons), fixed-height rows painted by one
// delegate, and the same actions as the row's buttons in a context menu (right click, or the Menu key or
// Shift+F10 on the current row). The table paints its own white background: a change of the rows, the header
// or the scroll bars repaints the table alone, not the card and its shadow behind it.
class ClientsTable : public ActionTableView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 52;
    static constexpr int kHeaderHeight = 48;

    explicit ClientsTable(ClientsTableModel* model, QWidget* parent = nullptr);

    ClientsTableModel* clientsModel() const { return m_model; }
    ClientsTableDelegate* delegate() const { return m_delegate; }

    // The context menu of a row (its entries trigger actionRequested); the caller owns it.
    QMenu* createContextMenu(int row, QWidget* parent) override;

signals:
    void actionRequested(ClientAction action, int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ClientsTableModel* m_model;
    ClientsTableDelegate* m_delegate;
};
