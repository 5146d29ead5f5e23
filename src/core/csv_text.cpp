/*
 * Turns rows of strings into UTF-8 CSV text: write joins each row's fields with commas and ends
 * each row with CRLF, and field prepares each value, adding the formula apostrophe before it
 * decides on quotes.
 */
#include "core/csv_text.h"

QString CsvText::field(const QString& value)
{
    QString text = value;
    if (!text.isEmpty()) {
        const QChar first = text.front();
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
            first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            text.prepend(QLatin1Char('\''));
    }
    // The check runs after the apostrophe is added, so "=a,b" becomes "'=a,b" and is then quoted
    // whole.
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QByteArray CsvText::write(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i)
                out += QLatin1Char(',');
            out += field(row.at(i));
        }
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}
