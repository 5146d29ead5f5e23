#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QLabel;

// A text field with its check: the message shows under the field after validate() finds a fault,
// and stays until the next validate() (checks run on submit only, never while typing).
class FormTextField : public QWidget
{
    Q_OBJECT
public:
    // Returns the message for a faulty text, or an empty string.
    using Check = std::function<QString(const QString&)>;

    // accessibleName: the field's visible label, for assistive technology.
    FormTextField(const QString& accessibleName, QWidget* parent);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setCheck(Check check) { m_check = std::move(check); }
    // Runs the check and shows or clears its message; true when the text passes.
    bool validate();
    QString errorText() const;

private:
    QLineEdit* m_edit;
    QLabel* m_error;
    Check m_check;
};
