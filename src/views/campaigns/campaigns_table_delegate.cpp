/*
 * Gives the campaign table's "Actions" cell its four buttons, built on RowActionsDelegate with
 * shared metrics. The base class works with int actions; these overrides convert between int and
 * CampaignAction. They supply each button's look and tooltip and re-emit clicks as
 * campaignActionTriggered. The static buttonRects pairs each action with the base class's
 * rectangles for a cell.
 */
#include "views/campaigns/campaigns_table_delegate.h"

#include "views/campaigns/campaigns_table_model.h"
#include "widgets/palette.h"

using namespace Palette;

// Shared by the delegate and the table, which uses it to work out the minimum width of the
// "Actions" column.
const RowActionsDelegate::Metrics CampaignsTableDelegate::kMetrics{
    kButtonSize, kIconSize, kButtonGap, kCellPadding, kCellPadding, kCellPadding, kLightBorder, false};

CampaignsTableDelegate::CampaignsTableDelegate(QObject* parent)
    : RowActionsDelegate(CampaignsTableModel::ActionsColumn, kMetrics, parent)
{
    // The int arrives from rowActions below, so it is one of the enum's values.
    connect(this, &RowActionsDelegate::actionTriggered, this,
            [this](int row, int action) { emit campaignActionTriggered(row, CampaignAction(action)); });
}

QList<QPair<CampaignAction, QRect>> CampaignsTableDelegate::buttonRects(const QRect& cell)
{
    QList<QPair<CampaignAction, QRect>> result;
    const QList<CampaignAction>& actions = allCampaignActions();
    // The base class gives one rectangle per action, and they are paired by position; the first
    // rectangle belongs to SendSms.
    const QList<QRect> rects = RowActionsDelegate::buttonRects(kMetrics, cell, actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i)
        result.append({actions.at(i), rects.at(i)});
    return result;
}

QString CampaignsTableDelegate::tooltipOf(CampaignAction action)
{
    // Only the two send buttons have a tooltip, and it is their menu label.
    if (action == CampaignAction::SendSms || action == CampaignAction::SendEmail)
        return campaignActionLabel(action);
    return {};
}

// Every row offers the same four actions, so the index is ignored.
QList<int> CampaignsTableDelegate::rowActions(const QModelIndex&) const
{
    QList<int> actions;
    for (const CampaignAction action : allCampaignActions())
        actions.append(int(action));
    return actions;
}

RowActionsDelegate::ButtonLook CampaignsTableDelegate::lookOf(int action) const
{
    switch (CampaignAction(action)) {
    case CampaignAction::SendSms:
        // The send buttons get a tinted fill; Edit and Delete pass Qt::transparent in the same
        // slot.
        return {QStringLiteral("sms"), kGreen, kGreenLight, kGreenLightHover, 8};
    case CampaignAction::SendEmail:
        return {QStringLiteral("email"), kOrange, kOrangeLight, kOrangeLightHover, 8};
    case CampaignAction::Edit:
        return {QStringLiteral("edit"), kDarkBlue, Qt::transparent, kLightBlue, 8};
    case CampaignAction::Delete:
        return {QStringLiteral("delete"), kRed, Qt::transparent, kRedLight, 8};
    }
    // Reached only for an int outside the enum: an edit icon in black with no fill.
    return {QStringLiteral("edit"), Qt::black, Qt::transparent, Qt::transparent, 8};
}

QString CampaignsTableDelegate::tooltipOf(int action) const
{
    return tooltipOf(CampaignAction(action));
}
