#pragma once

#include <QByteArray>
#include <QVariantMap>

// The INI text QSettings reads back as the same keys and values: one [General] section, every value a quoted
// string (booleans as true/false). Keys are percent-encoded where QSettings would read them otherwise.
class IniText
{
public:
    static QByteArray write(const QVariantMap& values);

private:
    static QByteArray key(const QString& key);
    static QByteArray quoted(const QString& text);
};
