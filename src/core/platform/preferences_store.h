#pragma once

#include <QString>
#include <QVariant>

// The persistent key-value preferences of the application. Reads are immediate from an in-memory copy; a
// write changes that copy at once and returns false when it could not be persisted (full disk, read-only
// directory), in which case the copy keeps the new value for this run.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    virtual bool contains(const QString& key) const = 0;
    virtual QVariant value(const QString& key) const = 0;
    virtual bool setValue(const QString& key, const QVariant& value) = 0;
    virtual bool remove(const QString& key) = 0;
    virtual bool clear() = 0;
};
