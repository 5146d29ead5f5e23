#include "core/platform/settings_preferences_store.h"

#include "core/platform/session_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPreferences, "tavri.preferences", QtWarningMsg)

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

SettingsPreferencesStore::SettingsPreferencesStore() : SettingsPreferencesStore(SessionScope::current()) {}

SettingsPreferencesStore::SettingsPreferencesStore(const SessionScope& scope)
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavri"),
                 scope.preferencesName())
{
    restrictPermissions();
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString& fileName)
    : m_settings(fileName, QSettings::IniFormat)
{
    restrictPermissions();
}

bool SettingsPreferencesStore::contains(const QString& key) const
{
    return m_settings.contains(key);
}

QVariant SettingsPreferencesStore::value(const QString& key) const
{
    return m_settings.value(key);
}

// Each write goes through a QSettings of its own: the data is shared with m_settings (QSettings keeps one
// copy per file in the process), but the status is the object's first error, so only a fresh object tells
// whether this write reached the file.
bool SettingsPreferencesStore::setValue(const QString& key, const QVariant& value)
{
    QSettings writer(m_settings.fileName(), m_settings.format());
    writer.setValue(key, value);
    return persist(writer);
}

bool SettingsPreferencesStore::remove(const QString& key)
{
    QSettings writer(m_settings.fileName(), m_settings.format());
    writer.remove(key);
    return persist(writer);
}

bool SettingsPreferencesStore::clear()
{
    QSettings writer(m_settings.fileName(), m_settings.format());
    writer.clear();
    if (persist(writer))
        return true;
    // The file is replaced through a temporary file, which a read-only directory refuses. Emptying the file
    // where it is can still work, and a cleared session must not come back at the next start.
    if (emptyFileInPlace()) {
        qCInfo(lcPreferences) << "Emptied the preferences file in place";
        return true;
    }
    return false;
}

bool SettingsPreferencesStore::persist(QSettings& writer)
{
    restrictPermissions();
    writer.sync();
    restrictPermissions();
    // A file that holds nothing while there is something to hold was cut short (a full disk).
    const bool ok = writer.status() == QSettings::NoError &&
                    (writer.allKeys().isEmpty() || QFileInfo(writer.fileName()).size() > 0);
    if (!ok)
        qCWarning(lcPreferences) << "Could not save the preferences to" << writer.fileName()
                                 << "- the change lasts for this run only";
    return ok;
}

bool SettingsPreferencesStore::emptyFileInPlace()
{
    QFile file(m_settings.fileName());
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    return QFileInfo(file.fileName()).size() == 0;
}

// The file holds personal data: create it empty and owner-only before anything is written to it.
void SettingsPreferencesStore::restrictPermissions()
{
    const QString path = m_settings.fileName();
    QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    if (!info.exists()) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    QFile::setPermissions(path, kOwnerOnly);
}
