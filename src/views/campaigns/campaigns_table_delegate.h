#pragma once

#include "views/campaigns/campaign_action.h"
#include "widgets/row_actions_delegate.h"

// The campaigns table's cells: the four buttons of the "Actions" cell (no widget per row). Hovering
// "Send SMS" or "Send Email" shows that tooltip (the edit and delete icons have none); a press on a button
// leaves the selection alone.
class CampaignsTableDelegate : public RowActionsDelegate
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 36;
    static constexpr int kIconSize = 20;
    static constexpr int kButtonGap = 8;
    static constexpr int kCellPadding = 16;
    static const Metrics kMetrics;

    explicit CampaignsTableDelegate(QObject* parent = nullptr);

    // The buttons of an "Actions" cell, in order, with their rectangles inside cell.
    static QList<QPair<CampaignAction, QRect>> buttonRects(const QRect& cell);
    // The tooltip of a button ("Send SMS", "Send Email"), empty for the others.
    static QString tooltipOf(CampaignAction action);

signals:
    void campaignActionTriggered(int row, CampaignAction action);

protected:
    QList<int> rowActions(const QModelIndex& index) const override;
    ButtonLook lookOf(int action) const override;
    QString tooltipOf(int action) const override;
};
