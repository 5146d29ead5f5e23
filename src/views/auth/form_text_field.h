#pragma once

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QLabel;

// A text field with its check: the message shows under the field after validate() finds a fault,
// and stays until the next validate() (checks run on submit only, never while typing). A secret field is a
// SecretLineEdit: hidden at first, and its text never leaves it.
class FormTextField : public QWidget
{
    Q_OBJECT
public:
    // Returns the message for a faulty text, or an empty string.
    using Check = std::function<QString(const QString&)>;

    enum class Kind
    {
        Text,
        Secret
    };

    // accessibleName: the field's visible label, for assistive technology.
    FormTextField(const QString& accessibleName, QWidget* parent, Kind kind = Kind::Text);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setCheck(Check check) { m_check = std::move(check); }
    // A secret field shows or hides its text; a text field is always shown.
    void setTextHidden(bool hidden);
    bool isTextHidden() const;
    // Runs the check and shows or clears its message; true when the text passes.
    bool validate();
    QString errorText() const;

private:
    QLineEdit* m_edit;
    QLabel* m_error;
    Check m_check;
};
