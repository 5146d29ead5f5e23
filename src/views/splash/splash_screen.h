#pragma once

#include <QWidget>

class QVariantAnimation;
class SplashCubit;

// The route "/": the animated product mark for three seconds, then sign-in or the home shell.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 2000;

    explicit SplashScreen(QWidget* parent);
    ~SplashScreen() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    SplashCubit* m_cubit;
    QVariantAnimation* m_animation;
    qreal m_progress = 0.0;
};
