#pragma once

#include <QWidget>

class AuthCubit;
class LoginForm;
class QResizeEvent;

// The route "/login": the sign-in card on the brand gradient. Signs in through the application-wide
// AuthCubit and follows its states for as long as it exists, also while other screens cover it.
class LoginScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCardMaxWidth = 800;
    // How long "you will need to sign in again next time" stays: longer than a passing message.
    static constexpr int kSessionNotKeptMs = 10000;

    explicit LoginScreen(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onAuthChanged();

    AuthCubit& m_auth;
    QWidget* m_card;
    LoginForm* m_form;
    // This screen started the running sign-in: its success is this screen's to answer.
    bool m_requested = false;
};
