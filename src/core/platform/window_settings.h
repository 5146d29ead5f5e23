#pragma once

#include "core/platform/session_scope.h"

#include <QRect>
#include <QString>

#include <memory>

class QSettings;

// What the desktop remembers about the window of one service address between runs: its placement and the
// home entry each user had open. Kept apart from the session's preferences, which every sign-out clears.
class WindowSettings
{
public:
    // The file of scope (…/Tavri/<preferences name>-window.conf).
    explicit WindowSettings(const SessionScope& scope);
    // A file of one's own (tests).
    explicit WindowSettings(const QString& fileName);
    ~WindowSettings();

    // The scope of the configured service address; made at the first call.
    static WindowSettings& current();

    // The window's normal (not maximised) geometry, or an invalid rectangle.
    QRect geometry() const;
    bool maximized() const;
    void setPlacement(const QRect& geometry, bool maximized);

    // The name of the home entry the user (by e-mail) had open, or empty.
    QString lastEntry(const QString& email) const;
    // Whether new items are also shown as desktop notifications (on unless switched off).
    bool desktopNotifications() const;
    void setDesktopNotifications(bool on);
    void setLastEntry(const QString& email, const QString& entry);

private:
    std::unique_ptr<QSettings> m_settings;
};
