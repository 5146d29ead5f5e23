#pragma once

#include <QObject>
#include <QStringList>

class QMainWindow;
class QTimer;

// Start-up hooks for scripts (screenshots, start-up measurement). Only the development program tavri_sms_dev
// has them; the installed tavri_sms does not. All off unless their environment variable is set:
//   TAVRI_WINDOW_SIZE=WxH            resize the window
//   TAVRI_QUIT_AFTER_FIRST_FRAME=1   exit once the splash screen has painted its first frame (no tear-down)
//   TAVRI_QUIT_AT_ROUTE=/login       exit once that route has been shown and painted (no tear-down)
//   TAVRI_AUTOLOGIN=email:password   fill in and submit the sign-in form when it shows
//   TAVRI_SCREENSHOT=file.png        save the window to file.png, then quit; with
//     TAVRI_SCREENSHOT_ROUTE=/home   wait for this route first (default: take it as soon as allowed)
//     TAVRI_SCREENSHOT_CLICK=a,b     then click the widgets with these object names, in order
//     TAVRI_SCREENSHOT_DELAY_MS=800  and wait this long before saving
class DevHooks : public QObject
{
    Q_OBJECT
public:
    // Installs the hooks that the environment asks for; does nothing otherwise.
    static void install(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DevHooks(QMainWindow* window);
    void poll();
    QString currentRoute() const;
    void clickNext();
    void saveScreenshot();

    QMainWindow* m_window;
    QTimer* m_poll;
    bool m_quitAfterFirstFrame = false;
    QString m_quitAtRoute;
    bool m_quitPending = false;
    QString m_loginEmail;
    QString m_loginPassword;
    bool m_loginSubmitted = false;
    QString m_screenshotPath;
    QString m_screenshotRoute;
    QStringList m_clicks;
    int m_delayMs = 800;
    bool m_screenshotStarted = false;
};
