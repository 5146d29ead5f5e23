#pragma once

#include "blocs/auth/auth_cubit.h"

#include <QList>
#include <QWidget>

class LoadingButton;
class OtpCodeRow;
class QLabel;
class QVBoxLayout;

// The code screen of a sign-up: six digit boxes and "Verify", which sends the code with everything the
// sign-up form gathered through AuthCubit.verifySignupOtp. A success replaces this screen with the
// registration-pending screen; a failure shows the service's message and keeps the digits.
class OtpVerificationScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWideWindow = 1200;
    static constexpr int kWideColumn = 600;

    // details: the sign-up form's values (the code is filled in here).
    OtpVerificationScreen(SignupDetails details, QWidget* parent);

    OtpCodeRow* codeRow() const { return m_code; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Opens with the focus in the first box: the code can be typed at once.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildColumn();
    void verify();
    void onAuthChanged();
    void applySize();

    AuthCubit& m_auth;
    SignupDetails m_details;
    QWidget* m_column = nullptr;
    OtpCodeRow* m_code = nullptr;
    LoadingButton* m_verify = nullptr;
    QLabel* m_illustration = nullptr;
    int m_illustrationHeight = 0;
    QList<QWidget*> m_dots;
    // This screen sent the running verification.
    bool m_requested = false;
};
