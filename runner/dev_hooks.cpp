/*
 * Reads environment variables once and, only if one of them is set, attaches a helper object to
 * the main window. A 50 ms poll watches the current route to fill in the sign-in form and to start
 * a screenshot sequence: clicks 400 ms apart, a delay, a grab, then a normal quit. An
 * application-wide event filter watches paints and ends the process with _Exit after the splash
 * screen or the wanted route's top widget paints.
 */
#include "dev_hooks.h"

#include "core/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

void quitSoon()
{
    // Queued, so the current handler returns before the event loop quits.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// For measurements: end the process right after the frame, without the tear-down (which Qt spends
// mostly in fontconfig and which is no part of starting up).
void exitSoon()
{
    // _Exit skips destructors and atexit handlers and does not flush stdio, hence the explicit
    // flush first.
    QTimer::singleShot(0, qApp, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
}
} // namespace

void DevHooks::install(QMainWindow* window)
{
    // Only these five create hooks; the screenshot route, click and delay variables have no effect
    // on their own.
    const char* names[] = {"TAVRI_WINDOW_SIZE", "TAVRI_QUIT_AFTER_FIRST_FRAME", "TAVRI_QUIT_AT_ROUTE",
                           "TAVRI_AUTOLOGIN", "TAVRI_SCREENSHOT"};
    bool any = false;
    for (const char* name : names)
        any = any || !env(name).isEmpty();
    // Parented to the window, so it is deleted with it.
    if (any)
        new DevHooks(window);
}

DevHooks::DevHooks(QMainWindow* window) : QObject(window), m_window(window), m_poll(new QTimer(this))
{
    // "1280x800" resizes to 1280 by 800; a value without exactly one 'x' is ignored.
    const QStringList size = env("TAVRI_WINDOW_SIZE").split(QLatin1Char('x'));
    if (size.size() == 2)
        window->resize(size[0].toInt(), size[1].toInt());
    m_quitAfterFirstFrame = env("TAVRI_QUIT_AFTER_FIRST_FRAME") == QLatin1String("1");
    m_quitAtRoute = env("TAVRI_QUIT_AT_ROUTE");
    const QString login = env("TAVRI_AUTOLOGIN");
    if (!login.isEmpty()) {
        m_loginEmail = login.section(QLatin1Char(':'), 0, 0);
        m_loginPassword = login.section(QLatin1Char(':'), 1);
    }
    m_screenshotPath = env("TAVRI_SCREENSHOT");
    m_screenshotRoute = env("TAVRI_SCREENSHOT_ROUTE");
    m_clicks = env("TAVRI_SCREENSHOT_CLICK").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!env("TAVRI_SCREENSHOT_DELAY_MS").isEmpty())
        m_delayMs = env("TAVRI_SCREENSHOT_DELAY_MS").toInt();

    // The filter sees every event in the application, so it is installed only when a quit hook
    // needs it.
    if (m_quitAfterFirstFrame || !m_quitAtRoute.isEmpty())
        qApp->installEventFilter(this);
    connect(m_poll, &QTimer::timeout, this, &DevHooks::poll);
    m_poll->start(50);
}

QString DevHooks::currentRoute() const
{
    auto* navigator = m_window->findChild<Navigator*>();
    return navigator ? navigator->currentRoute() : QString();
}

bool DevHooks::eventFilter(QObject* watched, QEvent* event)
{
    // Only widget paints count, and nothing more once an exit is scheduled.
    if (event->type() != QEvent::Paint || m_quitPending || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool splashFrame = m_quitAfterFirstFrame && widget->objectName() == QLatin1String("splashScreen");
    bool routeFrame = false;
    if (!m_quitAtRoute.isEmpty() && currentRoute() == m_quitAtRoute) {
        auto* navigator = m_window->findChild<Navigator*>();
        // Only a paint of the navigator's top widget counts, not any paint made while the route is
        // current.
        routeFrame = navigator && widget == navigator->top();
    }
    if (splashFrame || routeFrame) {
        m_quitPending = true;
        exitSoon(); // after this paint has reached the window
    }
    return false;
}

void DevHooks::poll()
{
    const QString route = currentRoute();
    // Submitted once; if any of the three widgets is not found yet, the next poll tries again.
    if (!m_loginEmail.isEmpty() && !m_loginSubmitted && route == QLatin1String("/login")) {
        auto* email = m_window->findChild<QLineEdit*>(QStringLiteral("emailField"));
        auto* password = m_window->findChild<QLineEdit*>(QStringLiteral("passwordField"));
        auto* submit = m_window->findChild<QAbstractButton*>(QStringLiteral("signInButton"));
        if (email && password && submit) {
            m_loginSubmitted = true;
            email->setText(m_loginEmail);
            password->setText(m_loginPassword);
            submit->click();
        }
    }
    // Starts once; with no route given, the first poll starts it.
    if (!m_screenshotPath.isEmpty() && !m_screenshotStarted &&
        (m_screenshotRoute.isEmpty() || route == m_screenshotRoute)) {
        m_screenshotStarted = true;
        // Let the new screen settle before clicking.
        QTimer::singleShot(300, this, &DevHooks::clickNext);
    }
}

void DevHooks::clickNext()
{
    if (m_clicks.isEmpty()) {
        // After the last click, waits m_delayMs (800 unless set) before saving.
        QTimer::singleShot(m_delayMs, this, &DevHooks::saveScreenshot);
        return;
    }
    const QString name = m_clicks.takeFirst();
    // The first visible one: the narrow layout's side panel repeats the hidden sidebar's entries.
    QAbstractButton* button = nullptr;
    for (QAbstractButton* candidate : m_window->findChildren<QAbstractButton*>(name)) {
        if (candidate->isVisible()) {
            button = candidate;
            break;
        }
    }
    if (button)
        button->click();
    else
        std::fprintf(stderr, "screenshot: no visible button named %s\n", qPrintable(name));
    // The next click follows 400 ms later whether or not this one was found.
    QTimer::singleShot(400, this, &DevHooks::clickNext);
}

void DevHooks::saveScreenshot()
{
    // A failed save is only reported; the application still quits.
    if (!m_window->grab().save(m_screenshotPath))
        std::fprintf(stderr, "screenshot: could not write %s\n", qPrintable(m_screenshotPath));
    quitSoon();
}
