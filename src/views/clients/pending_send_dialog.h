#pragma once

#include <QDialog>

// Stands in for the sending dialogs ("Send SMS", "Send Email") until they exist: says so and closes
// without a result.
class PendingSendDialog : public QDialog
{
    Q_OBJECT
public:
    PendingSendDialog(const QString& title, const QString& recipient, QWidget* parent);
};
