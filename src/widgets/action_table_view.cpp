#include "widgets/action_table_view.h"

#include "widgets/context_menu_key.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/row_context_menu.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

ActionTableView::ActionTableView(int rowHeight, int headerHeight, QWidget* parent)
    : QTableView(parent), m_hover(this)
{
    ContextMenuKey::install();
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    // One Tab stop: the arrows move between rows, Tab leaves the table (Qt's tables walk every cell).
    setTabKeyNavigation(false);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(headerHeight);
    header->setMinimumSectionSize(1);
    header->setStretchLastSection(false);
}

void ActionTableView::setActionsDelegate(RowActionsDelegate* delegate)
{
    m_actions = delegate;
    setItemDelegate(delegate);
}

void ActionTableView::contextMenuEvent(QContextMenuEvent* event)
{
    if (RowContextMenu::popup(this, event, [this](int row) { return createContextMenu(row, this); }))
        event->accept();
}

void ActionTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    updateHover(event->position().toPoint());
}

void ActionTableView::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    updateHover(QPoint(-1, -1));
}

void ActionTableView::updateHover(const QPoint& pos)
{
    if (!m_actions)
        return;
    const QModelIndex index = indexAt(pos);
    const std::optional<int> action = m_actions->actionAt(index, visualRect(index), pos);
    m_actions->setHover(index, action);
    m_hover.moveTo(index, action.has_value());
}
