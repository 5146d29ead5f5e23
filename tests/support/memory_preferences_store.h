#pragma once

#include "core/platform/preferences_store.h"

#include <QVariantMap>

// Preferences kept in a map (what a test inspects instead of a file). With `persists = false` every write
// reports a failure, as on a full disk: the map (the in-memory copy) changes, the `persisted` map (the file)
// does not.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    bool contains(const QString& key) const override { return values.contains(key); }
    QVariant value(const QString& key) const override { return values.value(key); }
    bool setValue(const QString& key, const QVariant& value) override
    {
        values.insert(key, value);
        return sync();
    }
    bool remove(const QString& key) override
    {
        values.remove(key);
        return sync();
    }
    bool clear() override
    {
        values.clear();
        return sync();
    }

    QVariantMap values;
    QVariantMap persisted;
    bool persists = true;

private:
    bool sync()
    {
        if (persists)
            persisted = values;
        return persists;
    }
};
