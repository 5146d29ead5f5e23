#pragma once

#include <QWidget>

class FormTextField;
class LoadingButton;
class AnnouncedNote;
class QLabel;
class QPushButton;

// The sign-in form (the card's right half): the two fields with their checks, the password toggle,
// the links to password reset and sign-up, and the sign-in button.
class LoginForm : public QWidget
{
    Q_OBJECT
public:
    explicit LoginForm(QWidget* parent);

    // While signing in the button is disabled and shows a spinner.
    void setLoading(bool loading);
    // A line under the button saying what signing in waits for; hidden when empty.
    void setWaitNote(const QString& note);
    // A notice above the fields (why the user must sign in), with the e-mail filled in; the password field
    // takes the focus.
    void showNotice(const QString& message, const QString& email);

signals:
    // Both checks passed; the texts exactly as typed.
    void signInRequested(const QString& email, const QString& password);

private:
    QWidget* buildBrandMark();
    QWidget* buildPasswordLabelRow();
    QWidget* buildSignUpRow();
    void submit();
    void togglePasswordHidden();

    FormTextField* m_email;
    FormTextField* m_password;
    QPushButton* m_visibilityToggle = nullptr;
    LoadingButton* m_signIn;
    AnnouncedNote* m_waitNote = nullptr;
    QLabel* m_notice = nullptr;
    bool m_passwordHidden = true;
};
