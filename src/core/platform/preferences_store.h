#pragma once

#include <QString>
#include <QVariant>

// The persistent key-value preferences of the application.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    virtual bool contains(const QString& key) const = 0;
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual void clear() = 0;
};
