#pragma once

#include "core/platform/preferences_store.h"

#include <QSettings>

class SessionScope;

// Preferences in the application's QSettings file (under XDG_CONFIG_HOME), readable by its owner only.
// Every write is checked (status and size of the file); a failure is logged and returned.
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

    QString fileName() const { return m_settings.fileName(); }

private:
    bool persist(QSettings& writer);
    bool emptyFileInPlace();
    void restrictPermissions();

    QSettings m_settings;
};
