/*
 * Builds CSV records into one growing string and hands them out as UTF-8 bytes. addRow and field
 * both go through appendField, which first asks needsFormulaGuard whether the apostrophe is due
 * and then whether quotes are; unguard undoes the guard for readers. takeBytes empties the writer,
 * so records added afterwards come out without the byte order mark.
 */
#include "core/csv_writer.h"

namespace {

bool isTrigger(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// An optional sign, digits, and an optional fraction: a number, never a formula.
bool isPlainNumber(QStringView value)
{
    qsizetype i = 0;
    // Examples: "-12.5" and "+254712345678" pass; "1.", ".5", "+" and "12a" fail, because a
    // fraction needs digits on both sides and nothing may follow.
    if (i < value.size() && (value[i] == u'+' || value[i] == u'-'))
        ++i;
    const qsizetype digitsStart = i;
    while (i < value.size() && value[i] >= u'0' && value[i] <= u'9')
        ++i;
    if (i == digitsStart)
        return false;
    if (i < value.size() && value[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < value.size() && value[i] >= u'0' && value[i] <= u'9')
            ++i;
        if (i == fractionStart)
            return false;
    }
    return i == value.size();
}

bool needsQuotes(QStringView value)
{
    if (value.isEmpty())
        return false;
    if (value.front() == u' ' || value.back() == u' ')
        return true;
    for (const QChar c : value)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

CsvWriter::CsvWriter(bool withByteOrderMark) : m_withByteOrderMark(withByteOrderMark) {}

bool CsvWriter::needsFormulaGuard(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && value[i] == u'\'')
        ++i;
    if (i == value.size() || !isTrigger(value[i]))
        return false;
    // With leading apostrophes any trigger is guarded, so "'-5" gets one more; without them a
    // trigger that is a plain number ("-5") is left alone.
    return i > 0 || !isPlainNumber(value);
}

QString CsvWriter::unguard(const QString& value)
{
    if (!value.startsWith(u'\''))
        return value;
    qsizetype i = 1;
    while (i < value.size() && value[i] == u'\'')
        ++i;
    // Only a guarded field loses its apostrophe: "''-5" reads back as "'-5", while "'abc" stays as
    // it is.
    if (i == value.size() || !isTrigger(value[i]))
        return value;
    return value.mid(1);
}

void CsvWriter::appendField(QString& out, QStringView value)
{
    const bool guard = needsFormulaGuard(value);
    if (!guard && !needsQuotes(value)) {
        out.append(value);
        return;
    }
    out.append(u'"');
    if (guard)
        out.append(u'\'');
    // Each quote is copied together with the text before it and then followed by a second quote,
    // so a"b becomes "a""b".
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'"') {
            out.append(value.mid(from, i - from + 1));
            out.append(u'"');
            from = i + 1;
        }
    }
    out.append(value.mid(from));
    out.append(u'"');
}

QString CsvWriter::field(QStringView value)
{
    QString out;
    appendField(out, value);
    return out;
}

void CsvWriter::addRow(const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_text.append(u',');
        appendField(m_text, fields.at(i));
    }
    m_text.append(QLatin1String("\r\n"));
}

QByteArray CsvWriter::takeBytes()
{
    QByteArray bytes;
    if (m_withByteOrderMark)
        bytes.append("\xEF\xBB\xBF", 3);
    bytes.append(m_text.toUtf8());
    m_text.clear();
    m_withByteOrderMark = false; // only at the start of the file
    return bytes;
}
