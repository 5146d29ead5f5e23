/*
 * Adapts the generic row-actions delegate to clients. It reads a row's actions from the model's
 * ActionsRole as ints and gives each one its icon, colour and label. It turns the base class's
 * int-based actionTriggered into clientActionTriggered with a ClientAction. The static helpers let
 * other code find the same buttons without a delegate instance.
 */
#include "views/clients/clients_table_delegate.h"

#include "views/clients/clients_table_model.h"
#include "widgets/palette.h"

// With padding 12, button 32 and icon 20, the first button starts at 12 − (32 − 20) / 2 = 6, so
// its icon starts at 12, where other columns' text starts.
const RowActionsDelegate::Metrics ClientsTableDelegate::kMetrics{
    kButtonSize, kIconSize, kButtonGap, kCellPadding,
    // The first icon (not its button) lines up with the column's text.
    kCellPadding - (kButtonSize - kIconSize) / 2, kCellPadding / 2, Palette::kBorder, true};

ClientsTableDelegate::ClientsTableDelegate(QObject* parent)
    : RowActionsDelegate(ClientsTableModel::ActionColumn, kMetrics, parent)
{
    connect(this, &RowActionsDelegate::actionTriggered, this,
            [this](int row, int action) { emit clientActionTriggered(row, ClientAction(action)); });
}

QList<QPair<ClientAction, QRect>> ClientsTableDelegate::buttonRects(const QRect& cell,
                                                                    const QList<ClientAction>& actions)
{
    QList<QPair<ClientAction, QRect>> result;
    // The rectangles come from the same metrics the delegate paints with and pair with the actions
    // by position.
    const QList<QRect> rects = RowActionsDelegate::buttonRects(kMetrics, cell, actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i)
        result.append({actions.at(i), rects.at(i)});
    return result;
}

QList<ClientAction> ClientsTableDelegate::actionsOf(const QModelIndex& index)
{
    QList<ClientAction> actions;
    for (const QVariant& value : index.data(ClientsTableModel::ActionsRole).toList())
        actions.append(ClientAction(value.toInt()));
    return actions;
}

QList<int> ClientsTableDelegate::rowActions(const QModelIndex& index) const
{
    QList<int> actions;
    for (const QVariant& value : index.data(ClientsTableModel::ActionsRole).toList())
        actions.append(value.toInt());
    return actions;
}

RowActionsDelegate::ButtonLook ClientsTableDelegate::lookOf(int action) const
{
    const ClientAction clientAction = ClientAction(action);
    const QColor color = ClientActions::color(clientAction);
    QColor tint = color;
    // The tint is the action's colour at alpha 36 of 255; the last value is half the 32-pixel
    // button side.
    tint.setAlpha(36);
    return {ClientActions::iconName(clientAction), color, Qt::transparent, tint, kButtonSize / 2.0};
}

QString ClientsTableDelegate::tooltipOf(int action) const
{
    return ClientActions::label(ClientAction(action));
}
