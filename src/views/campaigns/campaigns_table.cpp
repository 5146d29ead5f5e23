/*
 * Builds the campaigns table on ActionTableView. The model supplies the rows, and
 * CampaignsTableDelegate paints the "Actions" buttons. Button clicks and context-menu entries both
 * end in actionRequested(action, row), and the menu's extra entry emits exportMembersRequested. A
 * mask clips the view to rounded corners on every resize.
 */
#include "views/campaigns/campaigns_table.h"

#include "views/campaigns/campaigns_table_delegate.h"
#include "views/campaigns/campaigns_table_model.h"
#include "widgets/palette.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainterPath>

CampaignsTable::CampaignsTable(CampaignsTableModel* model, QWidget* parent)
    : ActionTableView(kRowHeight, kHeaderHeight, parent), m_model(model),
      m_delegate(new CampaignsTableDelegate(this))
{
    setObjectName(QStringLiteral("campaignsTable"));
    setAccessibleName(QStringLiteral("Campaigns"));
    setModel(model);
    setActionsDelegate(m_delegate);
    horizontalHeader()->setAccessibleName(QStringLiteral("Campaign columns"));
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QTableView { background: white; border: none; font-size: 14px; outline: none; }"
        "QHeaderView { font-weight: bold; font-size: 14px; }"
        "QHeaderView::section { background: @headerGrey; color: @text; font-weight: bold; font-size: 14px;"
        " border: none; border-bottom: 1px solid @border; padding-left: 16px; }")));
    // The three columns share the width 3:2:3, and the last gets at least the width of one button
    // per campaign action.
    setColumnWeights({3, 2, 3}, RowActionsDelegate::actionsWidth(CampaignsTableDelegate::kMetrics,
                                                                 allCampaignActions().size()));
    // The delegate gives (row, action), and this swaps them into the signal's (action, row) order.
    connect(m_delegate, &CampaignsTableDelegate::campaignActionTriggered, this,
            [this](int row, CampaignAction action) { emit actionRequested(action, row); });
}

QMenu* CampaignsTable::createContextMenu(int row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("campaignContextMenu"));
    menu->setAccessibleName(QStringLiteral("Campaign actions"));
    // The entries follow allCampaignActions, the same order as the row's buttons.
    for (CampaignAction action : allCampaignActions()) {
        QAction* entry = menu->addAction(campaignActionLabel(action));
        // The row is captured when the menu is built, so the menu acts on that row even if the
        // current row changes while it is open.
        connect(entry, &QAction::triggered, this, [this, action, row] { emit actionRequested(action, row); });
    }
    menu->addSeparator();
    QAction* exportMembers = menu->addAction(QStringLiteral("Export members"));
    connect(exportMembers, &QAction::triggered, this, [this, row] { emit exportMembersRequested(row); });
    return menu;
}

void CampaignsTable::resizeEvent(QResizeEvent* event)
{
    ActionTableView::resizeEvent(event);
    // The panel around the table has rounded corners: so does the table.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // The mask is a polygon, so the corners are clipped with hard, unsmoothed edges.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}
