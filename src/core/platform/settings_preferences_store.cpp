#include "core/platform/settings_preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavri"),
                 QStringLiteral("tavri_sms"))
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

void SettingsPreferencesStore::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    persist();
}

void SettingsPreferencesStore::remove(const QString& key)
{
    m_settings.remove(key);
    persist();
}

void SettingsPreferencesStore::clear()
{
    m_settings.clear();
    persist();
}

void SettingsPreferencesStore::persist()
{
    restrictPermissions();
    m_settings.sync();
    restrictPermissions();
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
