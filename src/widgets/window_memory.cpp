/*
 * Ties a window's size, place and maximised state to WindowSettings. The constructor restores the
 * saved placement fitted to the current screens and then installs an event filter on the window.
 * Each move, resize or state change restarts a single-shot timer whose timeout calls save, and
 * closing the window calls save at once. The object's QObject parent is the window, so it is
 * destroyed with it.
 */
#include "widgets/window_memory.h"

#include "core/platform/window_settings.h"
#include "core/provided_objects.h"
#include "core/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
// start() restarts the timer, so a burst of moves within a second leads to a single save.
constexpr int kSaveDelayMs = 1000;

// The available areas of the screens, the primary first.
QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}
} // namespace

WindowMemory* WindowMemory::attach(QWidget* window, WindowSettings& settings)
{
    // The window, as QObject parent, owns the returned object.
    return new WindowMemory(window, settings);
}

WindowMemory::WindowMemory(QWidget* window, WindowSettings& settings)
    : QObject(window), m_window(window), m_settings(settings), m_saveLater(new QTimer(this))
{
    (new ProvidedObjects(window))->provide(settings);
    m_saveLater->setSingleShot(true);
    m_saveLater->setInterval(kSaveDelayMs);
    connect(m_saveLater, &QTimer::timeout, this, &WindowMemory::save);
    // The event filter is installed only afterwards, so it is not yet watching while restore
    // changes the geometry.
    restore();
    window->installEventFilter(this);
}

void WindowMemory::restore()
{
    const QRect saved = m_settings.geometry();
    // An invalid or empty rectangle counts as nothing saved. Otherwise fit adjusts the saved
    // rectangle against the available screen areas.
    if (saved.isValid() && !saved.isEmpty())
        m_window->setGeometry(WindowPlacement::fit(saved, screenAreas()));
    // The maximised flag is added to the window's current state flags rather than replacing them.
    if (m_settings.maximized())
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

void WindowMemory::save()
{
    // A pending delayed save is stopped, so the placement just written is not written again.
    m_saveLater->stop();
    const bool maximized = m_window->isMaximized();
    // A maximised window keeps the place it returns to.
    const QRect normal =
        maximized || m_window->isFullScreen() ? m_window->normalGeometry() : m_window->geometry();
    // When the normal geometry is invalid, the stored geometry is written back unchanged and only
    // the maximised flag can change.
    m_settings.setPlacement(normal.isValid() ? normal : m_settings.geometry(), maximized);
}

bool WindowMemory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // Changes to a hidden or minimised window schedule no save.
            if (m_window->isVisible() && !m_window->isMinimized())
                m_saveLater->start();
            break;
        case QEvent::Close:
            save();
            break;
        default:
            break;
        }
    }
    // The base class's result is returned, so the filter never swallows an event for the window.
    return QObject::eventFilter(watched, event);
}
