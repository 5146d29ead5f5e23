#pragma once

#include "views/clients/client_action.h"

#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>

// Paints every cell of the clients table: plain elided text with a light grey bottom border, and in the
// "Action" cell the row's icon buttons (no widget per row). Clicks on a button emit actionTriggered;
// hovering one shows its label as the tooltip.
class ClientsTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 32;
    static constexpr int kIconSize = 20;
    static constexpr int kButtonGap = 4;
    static constexpr int kCellPadding = 12;

    explicit ClientsTableDelegate(QObject* parent = nullptr);

    // The buttons of an "Action" cell, in order, with their rectangles inside cell.
    static QList<QPair<ClientAction, QRect>> buttonRects(const QRect& cell,
                                                         const QList<ClientAction>& actions);
    // The actions listed by the model for a row.
    static QList<ClientAction> actionsOf(const QModelIndex& index);
    // The button under pos (view coordinates) in the cell index drawn at cell, if any.
    static std::optional<ClientAction> actionAt(const QModelIndex& index, const QRect& cell,
                                                const QPoint& pos);

    // The button drawn as hovered (none when action is empty).
    void setHover(const QModelIndex& index, std::optional<ClientAction> action);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void actionTriggered(int row, ClientAction action);

private:
    void paintActions(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QPersistentModelIndex m_hoverIndex;
    std::optional<ClientAction> m_hoverAction;
    QPersistentModelIndex m_pressedIndex;
    std::optional<ClientAction> m_pressedAction;
};
