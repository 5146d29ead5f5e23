#pragma once

#include "widgets/row_hover.h"

#include <QTableView>

class QMenu;
class RowActionsDelegate;

// A table whose rows carry a RowActionsDelegate's icon buttons: fixed-height rows (nothing is measured per
// row, so long lists stay cheap), one selected row at a time, a fixed header, the hand cursor over a button,
// and the row's context menu — right click, or the Menu key or Shift+F10 on the current row — built by the
// subclass with the same actions as the buttons. The table is one Tab stop; the arrow keys move inside it.
class ActionTableView : public QTableView
{
    Q_OBJECT
public:
    ActionTableView(int rowHeight, int headerHeight, QWidget* parent);

    // The context menu of a row; the caller owns it.
    virtual QMenu* createContextMenu(int row, QWidget* parent) = 0;

protected:
    // Paints the cells and the buttons; hover follows the mouse.
    void setActionsDelegate(RowActionsDelegate* delegate);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateHover(const QPoint& pos);

    RowActionsDelegate* m_actions = nullptr;
    RowHover m_hover;
};
