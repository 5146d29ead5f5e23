#pragma once

#include <QWidget>

// Shown once a sign-up is complete: the account waits for an administrator. Lists what was submitted and
// leads back to sign-in ("Back to Login" leaves no route to go back to).
class RegistrationPendingScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 600;

    RegistrationPendingScreen(const QString& businessName, const QString& email, const QString& phone,
                              const QString& address, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBadges();
    QWidget* buildDetails(const QString& businessName, const QString& email, const QString& phone,
                          const QString& address);
    QWidget* buildNotice();
    QWidget* buildSupport();

    QWidget* m_column;
};
