#pragma once

#include <QWidget>

class AnnouncedNote;
class QVariantAnimation;
class SplashCubit;

// The route "/": the animated product mark for three seconds, then sign-in or the home shell. When the
// session store is still waiting for the keyring (one that must first be unlocked) AuthCubit::kKeyringWaitMs
// after that, the sign-in's "Waiting for the system keyring…" shows under the mark, announced to screen
// readers.
class SplashScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 2000;

    explicit SplashScreen(QWidget* parent);
    ~SplashScreen() override;

    AnnouncedNote* waitNote() const { return m_waitNote; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    SplashCubit* m_cubit;
    QVariantAnimation* m_animation;
    AnnouncedNote* m_waitNote;
    bool m_storeOpened = false;
    qreal m_progress = 0.0;
};
