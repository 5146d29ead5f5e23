/*
 * Sets up the clients table view on a given model. One delegate paints the action buttons and
 * reports their clicks, which the table re-emits as actionRequested with the action first and the
 * row second. Column widths come from the model's relative and minimum widths, with the action
 * column sized for four buttons. The view and its viewport are both opaque and fill their dirty
 * area with white before the base class paints. The context menu lists the same actions as the
 * row's buttons and emits the same signal.
 */
#include "views/clients/clients_table.h"

#include "views/clients/clients_table_delegate.h"
#include "views/clients/clients_table_model.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHeaderView>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

ClientsTable::ClientsTable(ClientsTableModel* model, QWidget* parent)
    : ActionTableView(kRowHeight, kHeaderHeight, parent), m_model(model),
      m_delegate(new ClientsTableDelegate(this))
{
    setObjectName(QStringLiteral("clientsTable"));
    setAccessibleName(QStringLiteral("Clients"));
    setModel(m_model);
    setActionsDelegate(m_delegate);
    horizontalHeader()->setAccessibleName(QStringLiteral("Client columns"));

    // Opaque: nothing behind the table is painted again when its rows, header or scroll bars change.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The viewport needs the attribute too: it is a separate widget, and paintEvent draws on it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The scroll bars have transparent tracks and zero-size arrow buttons, so only their handles
    // show over the white rows.
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QTableView { background: white; border: none; font-size: 14px; outline: none; }"
        "QHeaderView { background: @headerGrey; border: none; font-weight: bold; font-size: 14px; }"
        "QHeaderView::section { background: @headerGrey; color: @text; font-weight: bold; font-size: 14px;"
        " border: none; border-bottom: 1px solid @border; padding-left: 12px; }"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar::handle:vertical { background: @trackGrey; border-radius: 3px; min-height: 32px; }"
        "QScrollBar::handle:vertical:hover { background: @hintGrey; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"
        "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
        "QScrollBar::handle:horizontal { background: @trackGrey; border-radius: 3px; min-width: 32px; }"
        "QScrollBar::handle:horizontal:hover { background: @hintGrey; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }")));

    QList<int> weights;
    QList<int> minimums;
    // One weight and one minimum per model column, in column order; the action column's minimum is
    // 0, so its width comes from the four buttons instead.
    for (int column = 0; column < ClientsTableModel::ColumnCount; ++column) {
        weights.append(ClientsTableModel::relativeWidth(column));
        minimums.append(ClientsTableModel::minimumWidth(column));
    }
    // Room for every button a client can have: Send SMS, Send Email, Edit and Delete. In a narrow window the
    // texts keep their least widths and the table scrolls sideways to the buttons.
    setColumnWeights(weights, RowActionsDelegate::actionsWidth(ClientsTableDelegate::kMetrics, 4), minimums);

    // The delegate reports row, then action; the table's signal takes them the other way round.
    connect(m_delegate, &ClientsTableDelegate::clientActionTriggered, this,
            [this](int row, ClientAction action) { emit actionRequested(action, row); });
}

// A scroll area sends its viewport's paint events to paintEvent, so the paints of the frame
// itself, around the viewport, are caught here.
bool ClientsTable::event(QEvent* event)
{
    // The frame around the rows area, under the header and the (transparent) scroll bars.
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        // The fill comes before the base class handles the event, so anything it draws lands on
        // white.
        painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), Qt::white);
    }
    return ActionTableView::event(event);
}

void ClientsTable::paintEvent(QPaintEvent* event)
{
    {
        // The painter is scoped so it is finished before the base class opens its own painter on
        // the same viewport.
        QPainter painter(viewport());
        painter.fillRect(event->rect(), Qt::white);
    }
    ActionTableView::paintEvent(event);
}

QMenu* ClientsTable::createContextMenu(int row, QWidget* parent)
{
    // The caller owns the menu, also through the parent given.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("clientContextMenu"));
    menu->setAccessibleName(QStringLiteral("Client actions"));
    // Entries follow ClientActions::available for the row's client, the same list the model hands
    // the delegate, so menu and buttons match.
    for (const ClientAction action : ClientActions::available(m_model->clientAt(row))) {
        QAction* entry =
            menu->addAction(Icons::icon(ClientActions::iconName(action), ClientActions::color(action)),
                            ClientActions::label(action));
        // The row is captured when the menu is built, not looked up again when an entry is chosen.
        connect(entry, &QAction::triggered, this, [this, action, row] { emit actionRequested(action, row); });
    }
    return menu;
}
