#include "views/clients/clients_table_delegate.h"

#include "views/clients/client_icons.h"
#include "views/clients/clients_style.h"
#include "views/clients/clients_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QToolTip>

ClientsTableDelegate::ClientsTableDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QList<QPair<ClientAction, QRect>> ClientsTableDelegate::buttonRects(const QRect& cell,
                                                                    const QList<ClientAction>& actions)
{
    QList<QPair<ClientAction, QRect>> rects;
    int x = cell.left() + kCellPadding - (kButtonSize - kIconSize) / 2;
    const int y = cell.top() + (cell.height() - kButtonSize) / 2;
    for (const ClientAction action : actions) {
        rects.append({action, QRect(x, y, kButtonSize, kButtonSize)});
        x += kButtonSize + kButtonGap;
    }
    return rects;
}

QList<ClientAction> ClientsTableDelegate::actionsOf(const QModelIndex& index)
{
    QList<ClientAction> actions;
    for (const QVariant& value : index.data(ClientsTableModel::ActionsRole).toList())
        actions.append(ClientAction(value.toInt()));
    return actions;
}

std::optional<ClientAction> ClientsTableDelegate::actionAt(const QModelIndex& index, const QRect& cell,
                                                           const QPoint& pos)
{
    if (!index.isValid() || index.column() != ClientsTableModel::ActionColumn)
        return std::nullopt;
    for (const auto& [action, rect] : buttonRects(cell, actionsOf(index))) {
        if (rect.contains(pos))
            return action;
    }
    return std::nullopt;
}

void ClientsTableDelegate::setHover(const QModelIndex& index, std::optional<ClientAction> action)
{
    m_hoverIndex = action ? QPersistentModelIndex(index) : QPersistentModelIndex();
    m_hoverAction = action;
}

void ClientsTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    const QRect cell = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(cell, QColor(0xE3, 0xF2, 0xFD));
    painter->setPen(ClientsStyle::borderGrey());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());

    if (index.column() == ClientsTableModel::ActionColumn) {
        paintActions(painter, option, index);
    } else {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect textRect = cell.adjusted(kCellPadding, 0, -kCellPadding / 2, -1);
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
        painter->setFont(option.font);
        painter->setPen(ClientsStyle::textColor());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
    }
    painter->restore();
}

void ClientsTableDelegate::paintActions(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto& [action, rect] : buttonRects(option.rect, actionsOf(index))) {
        const QColor color = ClientActions::color(action);
        if (m_hoverIndex == index && m_hoverAction == action) {
            QColor tint = color;
            tint.setAlpha(36);
            painter->setPen(Qt::NoPen);
            painter->setBrush(tint);
            painter->drawEllipse(rect);
        }
        const QPixmap icon = ClientIcons::pixmap(ClientActions::iconKind(action), color, kIconSize, ratio);
        const QPoint topLeft(rect.left() + (rect.width() - kIconSize) / 2,
                             rect.top() + (rect.height() - kIconSize) / 2);
        painter->drawPixmap(topLeft, icon);
    }
}

QSize ClientsTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() == ClientsTableModel::ActionColumn) {
        const int buttons = int(actionsOf(index).size());
        return {2 * kCellPadding + buttons * (kButtonSize + kButtonGap), kButtonSize + 16};
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

bool ClientsTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const std::optional<ClientAction> action = actionAt(index, option.rect, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress) {
        m_pressedIndex = action ? QPersistentModelIndex(index) : QPersistentModelIndex();
        m_pressedAction = action;
        return false; // the row is selected as usual
    }
    const bool sameButton = action && m_pressedAction == action && m_pressedIndex == index;
    m_pressedIndex = QPersistentModelIndex();
    m_pressedAction.reset();
    if (!sameButton)
        return false;
    emit actionTriggered(index.row(), *action);
    return true;
}

bool ClientsTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                     const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        if (index.column() == ClientsTableModel::ActionColumn) {
            for (const auto& [action, rect] : buttonRects(option.rect, actionsOf(index))) {
                if (rect.contains(event->pos())) {
                    QToolTip::showText(event->globalPos(), ClientActions::label(action), view->viewport(),
                                       rect);
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
