#pragma once

#include "models/plan.h"
#include "models/plan_edit.h"

#include <QDialog>

class PlanNumberField;
class QPushButton;

// Edits one plan's price and limits. "Save" closes the dialog with the parsed values (saved()) only when
// every field holds a number of its kind; otherwise the dialog stays open as it is. Nothing is sent here:
// the opener sends the change.
class EditPlanDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;

    EditPlanDialog(const Plan& plan, QWidget* parent);

    // Parses the fields; accepts the dialog and emits saved() when they all parse.
    void save();

signals:
    void saved(PlanEdit values);

private:
    static void markInvalid(PlanNumberField* field, bool valid);

    PlanNumberField* m_price;
    PlanNumberField* m_smsLimit;
    PlanNumberField* m_emailLimit;
    PlanNumberField* m_campaignLimit;
    PlanNumberField* m_deviceLimit;
    PlanNumberField* m_shortUrlLimit;
    QPushButton* m_save = nullptr;
};
