/*
 * Configures a table view for lists with one row per record and an actions column. Rows and header
 * have fixed heights, selection is a single row, and cells cannot be edited. Column widths come
 * from weights and minimums and are recomputed on every resize and whenever the weights are set.
 * The header shows a tooltip only for a title that does not fit. Mouse hover is forwarded to the
 * actions delegate, and context menus come from RowContextMenu.
 */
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
    // Only when the columns' minimum widths do not fit.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    // Header tooltips are handled in eventFilter below.
    header->viewport()->installEventFilter(this);
}

bool ActionTableView::eventFilter(QObject* watched, QEvent* event)
{
    QHeaderView* header = horizontalHeader();
    // Every tooltip event on the header viewport is consumed, so the header's default tooltip
    // never appears.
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
            // The section rectangle keeps the tooltip up only while the cursor stays over that
            // section.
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
    // The same delegate paints every cell and reports hits on the row's actions.
    setItemDelegate(delegate);
}

void ActionTableView::setColumnWeights(const QList<int>& weights, int actionsWidth,
                                       const QList<int>& minimumWidths)
{
    m_weights = weights;
    m_actionsWidth = actionsWidth;
    m_minimumWidths = minimumWidths;
    // Widths are recomputed right away with the current viewport width.
    applyColumnWidths();
}

QList<int> ActionTableView::columnWidths(int available, const QList<int>& weights, int actionsColumn,
                                         int actionsWidth, const QList<int>& minimums)
{
    // A negative available width is treated as 0.
    available = std::max(available, 0);
    const qsizetype count = weights.size();
    QList<int> least(count, 0);
    for (qsizetype column = 0; column < count; ++column)
        least[column] = column == actionsColumn ? actionsWidth : std::max(minimums.value(column, 0), 0);

    // A column whose share by weight is under its least width takes that width; the others share what is
    // left, again by weight, until every share is at least its column's least width.
    QList<bool> pinned(count, false);
    int shared = available;
    int total = 0;
    for (qsizetype column = 0; column < count; ++column)
        total += std::max(weights.at(column), 0);
    // Repeats until a pass pins nothing. Each pinning lowers the width to share, which can push
    // other columns under their least width.
    for (bool changed = true; changed;) {
        changed = false;
        for (qsizetype column = 0; column < count; ++column) {
            if (pinned.at(column))
                continue;
            const int weight = std::max(weights.at(column), 0);
            // Computed in 64 bits so that width times weight cannot overflow an int. When pinned
            // columns exceed the available width, shared goes negative and clamps to 0, and the
            // columns then need the horizontal scrollbar. Example: weights 1, 1, 0 with column 2
            // as a 100 px actions column and 400 px available. Column 2's share is 0 < 100, so it
            // is pinned; the rest split 300 into 150 and 150.
            const qint64 share = total > 0 ? qint64(std::max(shared, 0)) * weight / total : 0;
            if (share < least.at(column)) {
                pinned[column] = true;
                shared -= least.at(column);
                total -= weight;
                changed = true;
            }
        }
    }

    QList<int> widths;
    widths.reserve(count);
    int used = 0;
    int weight = 0;
    for (qsizetype column = 0; column < count; ++column) {
        if (pinned.at(column)) {
            widths.append(least.at(column));
            continue;
        }
        weight += std::max(weights.at(column), 0);
        // Cumulative, so rounding never drifts.
        const int end = total > 0 ? int(qint64(std::max(shared, 0)) * weight / total) : 0;
        // Each column's width is the difference of cumulative ends. With 100 px shared over
        // weights 1, 1, 1 the ends are 33, 66 and 100, giving widths 33, 33 and 34, which sum
        // exactly to 100.
        widths.append(end - used);
        used = end;
    }
    return widths;
}

void ActionTableView::applyColumnWidths()
{
    if (m_weights.isEmpty())
        return;
    // -1 means no actions column when there is no delegate.
    const int actionsColumn = m_actions ? m_actions->actionColumn() : -1;
    QHeaderView* header = horizontalHeader();
    QList<int> minimums = m_minimumWidths;
    for (qsizetype column = 0; column < minimums.size(); ++column) {
        // Columns without a positive minimum are not widened for their titles, and nothing is
        // widened without a model.
        if (minimums.at(column) <= 0 || !model())
            continue;
        // The title reads whole in a column that has a minimum.
        const QString title = model()->headerData(int(column), Qt::Horizontal, Qt::DisplayRole).toString();
        minimums[column] =
            std::max(minimums.at(column), header->fontMetrics().horizontalAdvance(title) + kHeaderTextMargin);
    }
    const QList<int> widths =
        columnWidths(viewport()->width(), m_weights, actionsColumn, m_actionsWidth, minimums);
    for (qsizetype column = 0; column < widths.size(); ++column)
        header->resizeSection(int(column), widths.at(column));
}

void ActionTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

void ActionTableView::contextMenuEvent(QContextMenuEvent* event)
{
    // The event is accepted only when a menu was shown; otherwise it is left to propagate.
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
    // An off-widget point gives an invalid index, which clears the hover.
    updateHover(QPoint(-1, -1));
}

void ActionTableView::updateHover(const QPoint& pos)
{
    // Without a delegate there is no hover to track.
    if (!m_actions)
        return;
    const QModelIndex index = indexAt(pos);
    // The delegate decides from the cell rectangle whether the point lies on one of its actions;
    // the index and that answer are then passed both to the delegate and to m_hover.
    const std::optional<int> action = m_actions->actionAt(index, visualRect(index), pos);
    m_actions->setHover(index, action);
    m_hover.moveTo(index, action.has_value());
}
