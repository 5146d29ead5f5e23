#pragma once

#include <QWidget>

// The sign-in card's left half: the login illustration cropped to fill, with the card's left corners rounded.
class LoginIllustration : public QWidget
{
    Q_OBJECT
public:
    LoginIllustration(int cornerRadius, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};
