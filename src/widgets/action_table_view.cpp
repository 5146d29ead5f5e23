#include "widgets/action_table_view.h"

#include "widgets/context_menu_key.h"
#include "widgets/eliding_header_view.h"
#include "widgets/plain_tool_tip.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/row_context_menu.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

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

    // Titles of narrowed columns end in "…" (the tables' style sheets draw the sections).
    setHorizontalHeader(new ElidingHeaderView(Qt::Horizontal, kHeaderTextMargin, this));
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
    // A column title cut short shows its whole text as the tooltip.
    header->setTextElideMode(Qt::ElideRight);
    header->viewport()->installEventFilter(this);
}

bool ActionTableView::eventFilter(QObject* watched, QEvent* event)
{
    QHeaderView* header = horizontalHeader();
    if (watched == header->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int section = header->logicalIndexAt(help->pos());
        const QString title = model() && section >= 0
                                  ? model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()
                                  : QString();
        // The section's padding (from the style sheet) is not known here: its text must fit with room to
        // spare.
        const bool cut =
            header->fontMetrics().horizontalAdvance(title) + kHeaderTextMargin > header->sectionSize(section);
        if (!title.isEmpty() && cut) {
            const QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                             header->height());
            QToolTip::showText(help->globalPos(), plainToolTip(title), header->viewport(), rect);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void ActionTableView::setActionsDelegate(RowActionsDelegate* delegate)
{
    m_actions = delegate;
    setItemDelegate(delegate);
}

void ActionTableView::setColumnWeights(const QList<int>& weights, int actionsWidth)
{
    m_weights = weights;
    m_actionsWidth = actionsWidth;
    applyColumnWidths();
}

QList<int> ActionTableView::columnWidths(int available, const QList<int>& weights, int actionsColumn,
                                         int actionsWidth)
{
    available = std::max(available, 0);
    int total = 0;
    for (const int weight : weights)
        total += weight;
    if (total <= 0)
        return QList<int>(weights.size(), 0);
    const bool actionsFit = actionsColumn < 0 || actionsColumn >= weights.size() ||
                            available * weights.at(actionsColumn) / total >= actionsWidth;
    int shared = available;
    if (!actionsFit) {
        total -= weights.at(actionsColumn);
        shared = std::max(available - actionsWidth, 0);
    }
    QList<int> widths;
    int used = 0;
    int weight = 0;
    for (qsizetype column = 0; column < weights.size(); ++column) {
        if (!actionsFit && column == actionsColumn) {
            widths.append(actionsWidth);
            continue;
        }
        weight += weights.at(column);
        const int end = total > 0 ? shared * weight / total : 0; // cumulative, so rounding never drifts
        widths.append(end - used);
        used = end;
    }
    return widths;
}

void ActionTableView::applyColumnWidths()
{
    if (m_weights.isEmpty())
        return;
    const int actionsColumn = m_actions ? m_actions->actionColumn() : -1;
    const QList<int> widths = columnWidths(viewport()->width(), m_weights, actionsColumn, m_actionsWidth);
    for (qsizetype column = 0; column < widths.size(); ++column)
        horizontalHeader()->resizeSection(int(column), widths.at(column));
}

void ActionTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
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
