#pragma once

#include <QDialog>

class TemplateTypeOption;

// "Choose Template Type", 400 wide: "SMS Template" or "Email Template". Choosing closes the dialog, then
// announces the choice; dismissing it (Escape, the close button) announces nothing.
class TemplateTypeDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 400;

    enum class Choice
    {
        Sms,
        Email
    };
    Q_ENUM(Choice)

    explicit TemplateTypeDialog(QWidget* parent);

    TemplateTypeOption* smsOption() const { return m_sms; }
    TemplateTypeOption* emailOption() const { return m_email; }

signals:
    // After the dialog has closed.
    void chosen(TemplateTypeDialog::Choice choice);

private:
    void choose(Choice choice);

    TemplateTypeOption* m_sms;
    TemplateTypeOption* m_email;
};
