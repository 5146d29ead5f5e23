#pragma once

#include "core/platform/preferences_store.h"

#include <QVariantMap>

// Preferences kept in a map (what a test inspects instead of a file).
class MemoryPreferencesStore : public PreferencesStore
{
public:
    bool contains(const QString& key) const override { return values.contains(key); }
    QVariant value(const QString& key) const override { return values.value(key); }
    void setValue(const QString& key, const QVariant& value) override { values.insert(key, value); }
    void remove(const QString& key) override { values.remove(key); }
    void clear() override { values.clear(); }

    QVariantMap values;
};
