#pragma once

#include "core/platform/preferences_store.h"

#include <QSettings>

// Preferences in the application's QSettings file (under XDG_CONFIG_HOME), readable by its owner only.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    SettingsPreferencesStore();
    explicit SettingsPreferencesStore(const QString& fileName);

    bool contains(const QString& key) const override;
    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    void clear() override;

    QString fileName() const { return m_settings.fileName(); }

private:
    void persist();
    void restrictPermissions();

    QSettings m_settings;
};
