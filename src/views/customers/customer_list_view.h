#pragma once

#include "views/customers/customer_action.h"
#include "widgets/row_hover.h"

#include <QListView>

class CustomerCardDelegate;
class CustomerListModel;
class QMenu;

// The customer cards: a list over CustomerListModel painted by CustomerCardDelegate, laid out in batches so
// that 10,000 customers never hold the window. Every card's actions are also in its context menu (right
// click, or the Menu key or Shift+F10 on the current card).
class CustomerListView : public QListView
{
    Q_OBJECT
public:
    explicit CustomerListView(CustomerListModel* model, QWidget* parent = nullptr);

    CustomerListModel* customers() const { return m_model; }
    CustomerCardDelegate* delegate() const { return m_delegate; }

    // The context menu of a row (its entries emit actionRequested); the caller owns it. The entries act on
    // the customer the menu was made for, whatever the list shows by the time one is chosen.
    QMenu* createContextMenu(int row, QWidget* parent);
    // Where the button of action is drawn on row, in viewport coordinates (empty when it has none).
    QRect buttonRect(int row, CustomerAction action) const;

signals:
    // An action on the customer with this id (a card button or a menu entry).
    void actionRequested(CustomerAction action, qint64 userId);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateHover(const QPoint& pos);

    CustomerListModel* m_model;
    CustomerCardDelegate* m_delegate;
    RowHover m_hover;
};
