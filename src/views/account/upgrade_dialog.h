#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class DurationOptionRow;
class QButtonGroup;
class QPushButton;

// Chooses how long to subscribe to a paid plan, with the price of each duration. "Continue to Payment"
// closes the dialog and reports the chosen duration (paymentRequested); nothing is bought here.
class UpgradeDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kContentWidth = 400;

    UpgradeDialog(const QString& planKey, QWidget* parent);

    int selectedIndex() const { return m_selected; }
    void select(int index);
    QList<DurationOptionRow*> rows() const { return m_rows; }
    void continueToPayment();

signals:
    // The duration's label ("1 Year") and the price to pay.
    void paymentRequested(const QString& duration, double finalPrice);

private:
    QString m_planKey;
    int m_selected = 0;
    QList<DurationOptionRow*> m_rows;
    QButtonGroup* m_group;
    QPushButton* m_continue = nullptr;
};
