/*
 * Draws item-view cells either as elided single-line text or, in one chosen column, as a row of
 * icon buttons. The button layout comes from the static buttonRects, so painting, hit testing in
 * actionAt and tooltip lookup all agree on where each button lies. The subclass supplies each
 * row's actions, their look and their tooltips. Hover state comes in through setHover. editorEvent
 * turns a left press and a release on the same button of the same row into actionTriggered. Press
 * and hover are held as persistent indexes, so they follow the model's row changes.
 */
#include "widgets/row_actions_delegate.h"

#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/plain_tool_tip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QToolTip>

RowActionsDelegate::RowActionsDelegate(int actionColumn, const Metrics& metrics, QObject* parent)
    : QStyledItemDelegate(parent), m_actionColumn(actionColumn), m_metrics(metrics)
{
}

// Lays the buttons out left to right from buttonsStart, each one buttonSize square and centred
// vertically. E.g. buttonsStart 8, size 24 and gap 4, in a cell at x 100 with top 0 and height 40,
// give rects at x 108 and 136, both at y 8. A count of zero or less yields an empty list.
QList<QRect> RowActionsDelegate::buttonRects(const Metrics& metrics, const QRect& cell, qsizetype count)
{
    QList<QRect> rects;
    int x = cell.left() + metrics.buttonsStart;
    const int y = cell.top() + (cell.height() - metrics.buttonSize) / 2;
    for (qsizetype i = 0; i < count; ++i) {
        rects.append(QRect(x, y, metrics.buttonSize, metrics.buttonSize));
        x += metrics.buttonSize + metrics.buttonGap;
    }
    return rects;
}

// Adds buttonsStart on both sides so that the right margin matches the left. E.g. buttonsStart 8,
// size 24, gap 4 and three buttons give 16 + 72 + 8 = 96. Gaps fall only between buttons, hence
// count - 1; the zero case is split out so that no negative gap count is used.
int RowActionsDelegate::actionsWidth(const Metrics& metrics, qsizetype count)
{
    if (count <= 0)
        return 2 * metrics.buttonsStart;
    return 2 * metrics.buttonsStart + int(count) * metrics.buttonSize + int(count - 1) * metrics.buttonGap;
}

std::optional<int> RowActionsDelegate::actionAt(const QModelIndex& index, const QRect& cell,
                                                const QPoint& pos) const
{
    // Only the actions column has buttons; other columns and invalid indexes hit none.
    if (!index.isValid() || index.column() != m_actionColumn)
        return std::nullopt;
    const QList<int> actions = rowActions(index);
    // The rects are rebuilt from the same action count that paintActions uses, so a hit matches
    // the drawn button as long as cell is the rect the cell was painted in.
    const QList<QRect> rects = buttonRects(m_metrics, cell, actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (rects.at(i).contains(pos))
            return actions.at(i);
    }
    return std::nullopt;
}

void RowActionsDelegate::setHover(const QModelIndex& index, std::optional<int> action)
{
    // The index is kept only while some button is hovered, so an empty action clears the row as
    // well. This method does not repaint by itself.
    m_hoverIndex = action ? QPersistentModelIndex(index) : QPersistentModelIndex();
    m_hoverAction = action;
}

void RowActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    // save and restore keep the pen, brush, font and antialiasing set here and in paintActions
    // from leaking into the next cell's painting.
    painter->save();
    const QRect cell = option.rect;
    // The selection fill goes down first, so the border, text and buttons are drawn over it.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(cell, Palette::kLightBlue);
    painter->setPen(m_metrics.borderColor);
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    if (index.column() == m_actionColumn) {
        paintActions(painter, option, index);
    } else {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect rect = textRect(cell);
        // Elided to the width of textRect, so long text ends in an ellipsis instead of spilling
        // over. textHelpEvent uses the same rect to decide when a tooltip is needed.
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, rect.width());
        painter->setFont(option.font);
        painter->setPen(Palette::kText);
        painter->drawText(rect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }
    painter->restore();
}

void RowActionsDelegate::paintActions(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // The device pixel ratio lets Icons render the pixmap sharp on high-density screens; without a
    // device the ratio is 1.0.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int iconSize = m_metrics.iconSize;
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<int> actions = rowActions(index);
    const QList<QRect> rects = buttonRects(m_metrics, option.rect, actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QRect rect = rects.at(i);
        const ButtonLook look = lookOf(actions.at(i));
        // A button is drawn hovered only when both the row and the action match what setHover
        // stored.
        const bool hovered = m_hoverIndex == index && m_hoverAction == actions.at(i);
        const QColor background = hovered ? look.hoverBackground : look.background;
        // A fully transparent background skips the rounded rect entirely, leaving only the icon.
        if (background.alpha() > 0) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(background);
            painter->drawRoundedRect(QRectF(rect), look.cornerRadius, look.cornerRadius);
        }
        // Centres the icon in its button; e.g. a button of 24 with an icon of 16 puts the icon 4
        // pixels in on each axis.
        const QPoint topLeft(rect.left() + (rect.width() - iconSize) / 2,
                             rect.top() + (rect.height() - iconSize) / 2);
        painter->drawPixmap(topLeft, Icons::pixmap(look.icon, look.iconColor, iconSize, ratio));
    }
}

QSize RowActionsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == m_actionColumn) {
        const int buttons = int(rowActions(index).size());
        // The width allows cellPadding on both sides and a gap after every button. E.g. padding 8
        // and three buttons of 24 with gap 4 give 16 + 84 = 100. The height is the button size
        // plus 16.
        return {2 * m_metrics.cellPadding + buttons * (m_metrics.buttonSize + m_metrics.buttonGap),
                m_metrics.buttonSize + 16};
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

bool RowActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    // Moves, double clicks and other events go to the base class unchanged.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Other mouse buttons return false, so the view handles them as usual.
    if (mouse->button() != Qt::LeftButton)
        return false;
    const std::optional<int> action = actionAt(index, option.rect, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress) {
        // A press off every button clears the pressed state, so a later release over a button does
        // not fire.
        m_pressedIndex = action ? QPersistentModelIndex(index) : QPersistentModelIndex();
        m_pressedAction = action;
        // Returning true consumes the press, so the view leaves the selection alone. With
        // buttonPressSelectsRow the press passes on and selects the row too.
        return action && !m_metrics.buttonPressSelectsRow;
    }
    // Fires only when the release lands on the pressed button in the same row; moving off the
    // button before releasing cancels the click.
    const bool sameButton = action && m_pressedAction == action && m_pressedIndex == index;
    // Pressed state is cleared on every left release, whether it matched or not.
    m_pressedIndex = QPersistentModelIndex();
    m_pressedAction.reset();
    if (!sameButton)
        return false;
    emit actionTriggered(index.row(), *action);
    return true;
}

bool RowActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Text cells get their tooltip from textHelpEvent.
    if (index.column() != m_actionColumn)
        return textHelpEvent(event, view, option, index);
    const QList<int> actions = rowActions(index);
    const QList<QRect> rects = buttonRects(m_metrics, option.rect, actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QString tip = tooltipOf(actions.at(i));
        // Only the button under the pointer with a non-empty tip shows one. Passing its rect makes
        // Qt hide the tip once the pointer leaves that button.
        if (rects.at(i).contains(event->pos()) && !tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), plainToolTip(tip), view->viewport(), rects.at(i));
            return true;
        }
    }
    // Over the cell but on no button with a tip, any tooltip is hidden. The event still counts as
    // handled, so the base class shows nothing.
    QToolTip::hideText();
    return true;
}

QRect RowActionsDelegate::textRect(const QRect& cell) const
{
    // Insets by cellPadding on the left and textEndPadding on the right, and by one pixel at the
    // bottom to stay clear of the border line.
    return cell.adjusted(m_metrics.cellPadding, 0, -m_metrics.textEndPadding, -1);
}

bool RowActionsDelegate::textHelpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A tooltip supplied by the model wins and is shown by the base class.
    if (index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Text that fits shows no tooltip; only elided text gets its full string as one.
    if (option.fontMetrics.horizontalAdvance(text) <= textRect(option.rect).width()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), plainToolTip(text), view->viewport(), option.rect);
    return true;
}
