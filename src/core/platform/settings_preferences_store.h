#pragma once

#include "core/platform/preferences_store.h"

#include <QVariantMap>

class SessionScope;

// Preferences in the application's settings file (INI, under XDG_CONFIG_HOME), readable by its owner only.
//
// The file is read once with QSettings and written whole by this class: QSaveFile (and QSettings on top of
// it) reports success after a short write on a full disk, so every write is read back and compared byte for
// byte. A failure is logged and returned; the in-memory copy keeps the change for this run.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    // The file of the configured service's session (SessionScope::current()).
    SettingsPreferencesStore();
    // The file of scope's service: Tavri/tavri_sms.conf for the default service.
    explicit SettingsPreferencesStore(const SessionScope& scope);
    explicit SettingsPreferencesStore(const QString& fileName);

    bool contains(const QString& key) const override;
    QVariant value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;
    bool clear() override;

    QString fileName() const { return m_fileName; }

private:
    void load();
    bool persist();
    bool writeFile(const QByteArray& content);
    bool emptyFileInPlace();
    void restrictPermissions();

    QString m_fileName;
    QVariantMap m_values;
};
