#pragma once

#include "views/campaigns/campaign_action.h"

#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>

// Paints every cell of the campaigns table: plain elided text over a light grey bottom border, and in the
// "Actions" cell the row's four icon buttons (no widget per row). A click on a button emits actionTriggered;
// hovering "Send SMS" or "Send Email" shows that tooltip (the edit and delete icons have none).
class CampaignsTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 36;
    static constexpr int kIconSize = 20;
    static constexpr int kButtonGap = 8;
    static constexpr int kCellPadding = 16;

    explicit CampaignsTableDelegate(QObject* parent = nullptr);

    // The buttons of an "Actions" cell, in order, with their rectangles inside cell.
    static QList<QPair<CampaignAction, QRect>> buttonRects(const QRect& cell);
    // The button at pos (view coordinates) in an "Actions" cell drawn at cell, if any.
    static std::optional<CampaignAction> actionAt(const QRect& cell, const QPoint& pos);
    // The tooltip of a button ("Send SMS", "Send Email"), empty for the others.
    static QString tooltipOf(CampaignAction action);

    // The button drawn as hovered (none when action is empty).
    void setHover(const QModelIndex& index, std::optional<CampaignAction> action);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void actionTriggered(int row, CampaignAction action);

private:
    void paintActions(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QPersistentModelIndex m_hoverIndex;
    std::optional<CampaignAction> m_hoverAction;
    QPersistentModelIndex m_pressedIndex;
    std::optional<CampaignAction> m_pressedAction;
};
