#pragma once

#include "views/customers/customer_action.h"

#include <QDialog>

class QPushButton;

// Asks before a status action: "Verify Customer" / "Suspend Account" / "Reactivate Account", the question
// with the customer's name, "Cancel" and the confirming button ("Approve", a red "Suspend", "Reactivate").
// Accepted only by the confirming button; "Cancel", Escape and the window's close answer no.
class CustomerStatusDialog : public QDialog
{
    Q_OBJECT
public:
    // action is Approve, Suspend or Reactivate.
    CustomerStatusDialog(CustomerAction action, const QString& customerName, QWidget* parent);

    static QString title(CustomerAction action);
    static QString question(CustomerAction action, const QString& customerName);

    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPushButton* m_cancel;
    QPushButton* m_confirm;
};
