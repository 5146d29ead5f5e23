/*
 * Keeps per-address window state in an INI file of its own through QSettings, apart from the
 * preferences store that sign-out clears. Each scope maps to a file named after its preferences
 * name with a "-window" suffix. Every setter calls sync() straight away, so the file is written
 * then rather than later. Getters fall back to QSettings defaults when a key is absent.
 */
#include "core/platform/window_settings.h"

#include <QCryptographicHash>
#include <QSettings>

namespace {
constexpr auto kGeometry = "window/geometry";
constexpr auto kMaximized = "window/maximized";

// The key of a user's entry: a digest, so the file does not list the addresses of everyone who signed in.
QString entryKey(const QString& email)
{
    // The address is trimmed and lowercased first, so " A@B " and "a@b" share one entry. The key
    // keeps the first 24 hex digits of the SHA-256 digest.
    const QByteArray digest =
        QCryptographicHash::hash(email.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("home/") + QString::fromLatin1(digest.left(24));
}
} // namespace

WindowSettings::WindowSettings(const SessionScope& scope)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Tavri"),
                                             scope.preferencesName() + QStringLiteral("-window")))
{
}

WindowSettings::WindowSettings(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

WindowSettings::~WindowSettings() = default;

WindowSettings& WindowSettings::current()
{
    // Built once with the scope that is current at the first call; a service address changed
    // afterwards does not move it to another file.
    static WindowSettings settings(SessionScope::current());
    return settings;
}

QRect WindowSettings::geometry() const
{
    // An absent key gives an invalid QVariant, and its toRect() is a null rectangle.
    return m_settings->value(QLatin1String(kGeometry)).toRect();
}

bool WindowSettings::maximized() const
{
    return m_settings->value(QLatin1String(kMaximized)).toBool();
}

void WindowSettings::setPlacement(const QRect& geometry, bool maximized)
{
    m_settings->setValue(QLatin1String(kGeometry), geometry);
    m_settings->setValue(QLatin1String(kMaximized), maximized);
    // Geometry and the maximised flag are stored together before one sync, so both reach the file
    // in the same write.
    m_settings->sync();
}

bool WindowSettings::desktopNotifications() const
{
    return m_settings->value(QStringLiteral("notifications/desktop"), true).toBool();
}

void WindowSettings::setDesktopNotifications(bool on)
{
    m_settings->setValue(QStringLiteral("notifications/desktop"), on);
    m_settings->sync();
}

QString WindowSettings::lastEntry(const QString& email) const
{
    return m_settings->value(entryKey(email)).toString();
}

void WindowSettings::setLastEntry(const QString& email, const QString& entry)
{
    m_settings->setValue(entryKey(email), entry);
    m_settings->sync();
}
