#pragma once

#include <QWidget>

#include <qcorotask.h>

class LoadingButton;
class PasswordResetCubit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class SecretLineEdit;

// The route "/forgot-password": step 1 asks for the e-mail and has a code sent; step 2 takes the code and a
// new password. Failures show in the red box above the button; a reset returns to the sign-in screen.
class ForgotPasswordScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ForgotPasswordScreen(QWidget* parent);

private:
    QWidget* buildTopBar();
    QWidget* buildEmailStep();
    QWidget* buildCodeStep();
    LoadingButton* actionButton(const QString& text, const QString& objectName);
    QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent);
    void render();
    QCoro::Task<> sendCode();
    QCoro::Task<> resetPassword();

    PasswordResetCubit* m_cubit;
    QStackedWidget* m_steps = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_code = nullptr;
    QLabel* m_codeCounter = nullptr;
    SecretLineEdit* m_newPassword = nullptr;
    QLabel* m_error = nullptr;
    LoadingButton* m_send = nullptr;
    LoadingButton* m_reset = nullptr;
    int m_shownStep = 1;
};
