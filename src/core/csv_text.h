#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Rows as RFC 4180 CSV in UTF-8: fields with a comma, quote or line break are quoted (quotes doubled), lines
// end in CRLF. A field a spreadsheet would take for a formula (starting with "=", "+", "-", "@", a tab or a
// carriage return) gets a leading "'" so that opening the file runs nothing.
class CsvText
{
public:
    static QByteArray write(const QList<QStringList>& rows);
    static QString field(const QString& value);
};
