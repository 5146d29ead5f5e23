/*
 * Converts a Unicode date pattern into a QLocale::toString format once, in the constructor, and
 * formats every value with that string through a fixed US English locale. toQtFormat walks the
 * pattern, gathering quoted text, punctuation and letters without a Qt field into a pending
 * literal, which appendLiteral flushes, quoted only when needed, before each translated field.
 */
#include "core/date_format.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QLocale& usEnglish()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The Qt field for a run of one Unicode pattern letter; empty for letters Qt has no field for.
QString qtField(char16_t letter, qsizetype count)
{
    // Counts map as far as Qt allows: "MMMMM" becomes "MMMM", "ddd" becomes "dd", any run of "S"
    // becomes milliseconds and "a" becomes "AP".
    switch (letter) {
    case u'y': // "y" is the year unpadded, "yy" two digits, more is the full year
        return count == 2 ? u"yy"_s : u"yyyy"_s;
    case u'M':
    case u'L':
        return QString(qMin<qsizetype>(count, 4), u'M');
    case u'd':
        return QString(qMin<qsizetype>(count, 2), u'd');
    case u'E':
    case u'c':
        return count >= 4 ? u"dddd"_s : u"ddd"_s;
    case u'H':
        return QString(qMin<qsizetype>(count, 2), u'H');
    case u'h':
        return QString(qMin<qsizetype>(count, 2), u'h');
    case u'm':
        return QString(qMin<qsizetype>(count, 2), u'm');
    case u's':
        return QString(qMin<qsizetype>(count, 2), u's');
    case u'S':
        return u"zzz"_s;
    case u'a':
        return u"AP"_s;
    default:
        return {};
    }
}

void appendLiteral(QString& out, QStringView text)
{
    if (text.isEmpty())
        return;
    // Qt reads only letters and quotes as format characters; anything else can stay bare.
    const bool needsQuotes =
        std::any_of(text.begin(), text.end(), [](QChar c) { return isAsciiLetter(c) || c == u'\''; });
    if (!needsQuotes) {
        out += text;
        return;
    }
    out += u'\'';
    for (QChar c : text) {
        if (c == u'\'')
            out += u"''"_s;
        else
            out += c;
    }
    out += u'\'';
}

} // namespace

DateFormat::DateFormat(QStringView pattern) : m_qtFormat(toQtFormat(pattern)) {}

QString DateFormat::format(const QDateTime& value) const
{
    return usEnglish().toString(value, m_qtFormat);
}

QString DateFormat::toQtFormat(QStringView pattern)
{
    QString out;
    QString literal;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // '' is a quote, also inside 'quoted text'
            ++i;
            if (i < pattern.size() && pattern[i] == u'\'') {
                literal += u'\'';
                ++i;
                continue;
            }
            // A quote left open takes the rest of the pattern as literal text.
            while (i < pattern.size()) {
                if (pattern[i] != u'\'') {
                    literal += pattern[i++];
                } else if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                    literal += u'\'';
                    i += 2;
                } else {
                    ++i;
                    break;
                }
            }
            continue;
        }
        if (!isAsciiLetter(c)) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c)
            ++count;
        const QString field = qtField(c.unicode(), count);
        if (field.isEmpty()) {
            // Letters without a Qt field go into the literal, where appendLiteral quotes them so
            // that Qt cannot read them as a field.
            literal += pattern.mid(i, count);
        } else {
            appendLiteral(out, literal);
            literal.clear();
            out += field;
        }
        i += count;
    }
    // For "MMM d, y h:mm a" the result is "MMM d, yyyy h:mm AP"; for "'at' h" it is "'at 'h".
    appendLiteral(out, literal);
    return out;
}
