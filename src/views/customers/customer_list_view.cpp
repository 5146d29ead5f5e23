/*
 * Shows the customer cards and turns card buttons and context-menu entries into actionRequested
 * signals carrying the customer's id. The delegate, made after setModel over the same model,
 * reports button clicks by row, and the view turns each row into an id through the model at once.
 * Mouse moves and leaving the widget go through updateHover, which asks the delegate's layout for
 * the button under the pointer and passes the result to both the delegate and m_hover.
 */
#include "views/customers/customer_list_view.h"

#include "views/customers/customer_card_delegate.h"
#include "views/customers/customer_list_model.h"
#include "widgets/context_menu_key.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/row_context_menu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

CustomerListView::CustomerListView(CustomerListModel* model, QWidget* parent)
    : QListView(parent), m_model(model), m_delegate(nullptr), m_hover(this)
{
    ContextMenuKey::install();
    setObjectName(QStringLiteral("customerList"));
    setAccessibleName(QStringLiteral("Customers"));
    setModel(m_model);
    // Parented to the view, so it lives as long as the list.
    m_delegate = new CustomerCardDelegate(m_model, this);
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    // A top-to-bottom list lays its rows out again only on a change of height, unless it wraps text: the
    // cards' heights follow the width.
    setWordWrap(true);
    // Cards differ in height, so each row is measured instead of every row taking the first one's
    // size.
    setUniformItemSizes(false);
    // Rows are measured a batch at a time between events: a reload or a new filter never stalls.
    setLayoutMode(QListView::Batched);
    // Up to 200 rows are laid out per batch.
    setBatchSize(200);
    // Without mouse tracking, mouseMoveEvent arrives only while a button is held, and the hover
    // would not follow the pointer.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QListView { background: transparent; border: none; outline: none; }"
        "QListView::item, QListView::item:selected, QListView::item:hover { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
        "QScrollBar::handle:vertical { background: @trackGrey; border-radius: 3px; min-height: 32px; }"
        "QScrollBar::handle:vertical:hover { background: @hintGrey; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")));
    // The viewport paints no background of its own, so the transparent sheet shows the page
    // behind.
    viewport()->setAutoFillBackground(false);

    connect(m_delegate, &CustomerCardDelegate::actionTriggered, this, [this](int row, CustomerAction action) {
        // The row becomes an id when emitted, so listeners never hold a row that a later filter or
        // sort would point at another customer.
        emit actionRequested(action, m_model->userAt(row).id);
    });
}

QRect CustomerListView::buttonRect(int row, CustomerAction action) const
{
    const QModelIndex index = m_model->index(row);
    // The layout is computed from the row's current visual rect; an action the row lacks gives an
    // empty QRect.
    return m_delegate->layoutOf(row, visualRect(index)).buttonRect(action).value_or(QRect());
}

QMenu* CustomerListView::createContextMenu(int row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("customerContextMenu"));
    menu->setAccessibleName(QStringLiteral("Customer actions"));
    // The id, not the row: the list may reload or sort again while the menu is open.
    const User& user = m_model->userAt(row);
    const qint64 userId = user.id;
    // Only the actions available to this customer get entries; each lambda captures the id copy,
    // not the user reference.
    for (const CustomerAction action : CustomerActions::available(user)) {
        QAction* entry =
            menu->addAction(Icons::icon(CustomerActions::iconName(action), CustomerActions::color(action)),
                            CustomerActions::label(action));
        connect(entry, &QAction::triggered, this,
                [this, action, userId] { emit actionRequested(action, userId); });
    }
    return menu;
}

void CustomerListView::contextMenuEvent(QContextMenuEvent* event)
{
    // RowContextMenu::popup decides which row and whether a menu opens; the event is accepted only
    // when it returns true.
    if (RowContextMenu::popup(this, event, [this](int row) { return createContextMenu(row, this); }))
        event->accept();
}

void CustomerListView::updateHover(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    std::optional<CustomerAction> action;
    // Off any card the index is invalid and the action stays empty, which clears the hover.
    if (index.isValid())
        action = m_delegate->layoutOf(index.row(), visualRect(index)).actionAt(pos);
    m_delegate->setHover(index, action);
    m_hover.moveTo(index, action.has_value());
}

void CustomerListView::mouseMoveEvent(QMouseEvent* event)
{
    // The base handler runs before the card hover is updated.
    QListView::mouseMoveEvent(event);
    updateHover(event->position().toPoint());
}

void CustomerListView::leaveEvent(QEvent* event)
{
    QListView::leaveEvent(event);
    // (-1, -1) is outside the viewport, so indexAt gives an invalid index and the hover is
    // cleared.
    updateHover(QPoint(-1, -1));
}
