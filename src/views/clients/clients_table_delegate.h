#pragma once

#include "views/clients/client_action.h"
#include "widgets/row_actions_delegate.h"

// The clients table's cells: the row's buttons in the "Action" cell, each with its label as the tooltip;
// a press on a button also selects the row.
class ClientsTableDelegate : public RowActionsDelegate
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 32;
    static constexpr int kIconSize = 20;
    static constexpr int kButtonGap = 4;
    static constexpr int kCellPadding = 12;
    static const Metrics kMetrics;

    explicit ClientsTableDelegate(QObject* parent = nullptr);

    // The buttons of an "Action" cell, in order, with their rectangles inside cell.
    static QList<QPair<ClientAction, QRect>> buttonRects(const QRect& cell,
                                                         const QList<ClientAction>& actions);
    // The actions listed by the model for a row.
    static QList<ClientAction> actionsOf(const QModelIndex& index);

signals:
    void clientActionTriggered(int row, ClientAction action);

protected:
    QList<int> rowActions(const QModelIndex& index) const override;
    ButtonLook lookOf(int action) const override;
    QString tooltipOf(int action) const override;
};
