#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Writes CSV text as RFC 4180 describes it: fields separated by commas, records ended by CRLF, a field
// holding a comma, a quote, a line break or a leading/trailing space quoted with its quotes doubled. The
// bytes are UTF-8, optionally after a byte order mark (Excel reads UTF-8 only with one).
//
// Formula guard: a spreadsheet runs a cell that starts with '=', '+', '-', '@', a tab or a carriage return as
// a formula. Such a field is written with one apostrophe (') put in front of it, inside quotes: "=1+2" is
// written
// "'=1+2". So that a reader can always undo it, a field that already starts with apostrophes followed by one
// of those characters ("'=x", "''+y") gets one more apostrophe as well. Reading back: a field that starts
// with an apostrophe and whose text after that apostrophe starts with zero or more apostrophes and then one
// of = + - @ tab CR has that first apostrophe removed; nothing else is changed. Plain numbers are not
// formulas and stay as they are: an optional sign, digits, and an optional fraction
// ("+254712345678", "-12.5"), so that mobiles in E.164 read back unchanged by any spreadsheet or reader.
class CsvWriter
{
public:
    explicit CsvWriter(bool withByteOrderMark = false);

    // Appends one record.
    void addRow(const QStringList& fields);
    // The bytes written so far (UTF-8); the writer is empty afterwards.
    QByteArray takeBytes();

    // One field as written: guarded, then quoted when needed.
    static QString field(QStringView value);
    // Whether a spreadsheet would read the value as a formula (and the guard applies).
    static bool needsFormulaGuard(QStringView value);
    // Undoes the guard on a field as read (the rule above); for readers of these files.
    static QString unguard(const QString& value);

private:
    static void appendField(QString& out, QStringView value);

    QString m_text;
    bool m_withByteOrderMark;
};
