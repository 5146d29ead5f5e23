#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A sign-up field: a filled white box (grey border, green while focused, red when its check failed) with
// the editor and an optional button at its right end, and the check's message under it. The check runs on
// validate() only, never while typing.
class SignupTextField : public QWidget
{
    Q_OBJECT
public:
    enum class Keyboard
    {
        Text,
        Email,
        Phone,
        WebAddress,
        Password // hidden text (a SecretLineEdit)
    };
    // The message for a faulty text, or an empty string.
    using Check = std::function<QString(const QString&)>;

    // label: the field's visible label, its accessible name; hint: the placeholder; lines: 1, or more for a
    // multi-line field.
    SignupTextField(const QString& label, const QString& hint, Keyboard keyboard, int lines, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    // The editor (a QLineEdit, or a QPlainTextEdit for a multi-line field): focus, buddy, tests.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }

    // A button drawn inside the box at its right end (the eye of a password field).
    void setTrailingButton(QAbstractButton* button);
    // Hides or shows the text of a password field.
    void setTextHidden(bool hidden);
    bool isTextHidden() const;

    void setCheck(Check check) { m_check = std::move(check); }
    // Runs the check, shows or clears its message; true when the text passes.
    bool validate();
    QString errorText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBoxState(const char* name, bool on);

    QFrame* m_box;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multiLine = nullptr;
    QLabel* m_error;
    Check m_check;
};
