#include "core/platform/settings_preferences_store.h"

#include "core/platform/ini_text.h"
#include "core/platform/session_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>

Q_LOGGING_CATEGORY(lcPreferences, "tavri.preferences", QtWarningMsg)

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Where QSettings keeps the application's user preferences (…/Tavri/<name>.conf, INI text).
QString userFileOf(const SessionScope& scope)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavri"),
                             scope.preferencesName());
    return settings.fileName();
}
} // namespace

SettingsPreferencesStore::SettingsPreferencesStore() : SettingsPreferencesStore(SessionScope::current()) {}

SettingsPreferencesStore::SettingsPreferencesStore(const SessionScope& scope)
    : SettingsPreferencesStore(userFileOf(scope))
{
}

SettingsPreferencesStore::SettingsPreferencesStore(const QString& fileName) : m_fileName(fileName)
{
    restrictPermissions();
    load();
}

void SettingsPreferencesStore::load()
{
    QSettings settings(m_fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        qCWarning(lcPreferences) << "Could not read the preferences from" << m_fileName;
    for (const QString& key : settings.allKeys())
        m_values.insert(key, settings.value(key));
}

bool SettingsPreferencesStore::contains(const QString& key) const
{
    return m_values.contains(key);
}

QVariant SettingsPreferencesStore::value(const QString& key) const
{
    return m_values.value(key);
}

bool SettingsPreferencesStore::setValue(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    return persist();
}

bool SettingsPreferencesStore::remove(const QString& key)
{
    m_values.remove(key);
    return persist();
}

bool SettingsPreferencesStore::clear()
{
    m_values.clear();
    if (persist())
        return true;
    // The file is replaced through a temporary file, which a read-only directory refuses. Emptying the file
    // where it is can still work, and a cleared session must not come back at the next start.
    if (emptyFileInPlace()) {
        qCInfo(lcPreferences) << "Emptied the preferences file in place";
        return true;
    }
    return false;
}

bool SettingsPreferencesStore::persist()
{
    const bool ok = writeFile(IniText::write(m_values));
    if (!ok)
        qCWarning(lcPreferences) << "Could not save the preferences to" << m_fileName
                                 << "- the change lasts for this run only";
    return ok;
}

bool SettingsPreferencesStore::writeFile(const QByteArray& content)
{
    restrictPermissions();
    // Unbuffered, a short write shows in write()'s count (buffered, QSaveFile flushes at commit and can
    // report success); the old file then stays as it was.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    restrictPermissions();
    // Read back: a short write on a full disk can pass for a success.
    QFile written(m_fileName);
    return written.open(QIODevice::ReadOnly) && written.readAll() == content;
}

bool SettingsPreferencesStore::emptyFileInPlace()
{
    QFile file(m_fileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    return QFileInfo(m_fileName).size() == 0;
}

// The file holds personal data: create it empty and owner-only before anything is written to it.
void SettingsPreferencesStore::restrictPermissions()
{
    QFileInfo info(m_fileName);
    QDir().mkpath(info.absolutePath());
    if (!info.exists()) {
        QFile f(m_fileName);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    QFile::setPermissions(m_fileName, kOwnerOnly);
}
