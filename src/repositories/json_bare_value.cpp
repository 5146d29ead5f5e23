/*
 * Reads a body that holds one JSON scalar (null, true, false, a string or a number), with optional
 * surrounding whitespace, into a QJsonValue. Arrays, objects, stray punctuation, trailing text and
 * an empty or all-whitespace body give no value. Reader walks the bytes with a position and an end
 * pointer. readWhole() picks the kind from the first byte and lets word(), text() or number()
 * consume it. It then requires that the end has been reached.
 */
#include "repositories/json_bare_value.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cmath>

namespace {
bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader
{
public:
    explicit Reader(QByteArrayView text) : m_pos(text.begin()), m_end(text.end()) {}

    std::optional<QJsonValue> readWhole()
    {
        skipSpace();
        if (m_pos == m_end)
            return std::nullopt;
        std::optional<QJsonValue> value;
        // A byte that starts no known kind falls through to number(), which fails on it; a leading
        // + or a letter gives no value.
        switch (*m_pos) {
        case 'n':
            value = word("null", QJsonValue(QJsonValue::Null));
            break;
        case 't':
            value = word("true", QJsonValue(true));
            break;
        case 'f':
            value = word("false", QJsonValue(false));
            break;
        case '"':
            value = text();
            break;
        case '[':
        case '{':
        case ']':
        case '}':
        case ',':
            return std::nullopt;
        default:
            value = number();
            break;
        }
        skipSpace();
        // Trailing text fails the whole read: 12abc stops number() after 12 and leaves abc.
        if (!value || m_pos != m_end)
            return std::nullopt;
        return value;
    }

private:
    void skipSpace()
    {
        while (m_pos != m_end && isJsonSpace(*m_pos))
            ++m_pos;
    }

    std::optional<QJsonValue> word(QByteArrayView expected, QJsonValue value)
    {
        // Only the word's own bytes are compared; anything right after it, as in nullx, is left
        // for readWhole's end check.
        if (!QByteArrayView(m_pos, m_end).startsWith(expected))
            return std::nullopt;
        m_pos += expected.size();
        return value;
    }

    // The parser's number: an optional minus, the integer part (one zero, or digits), an optional fraction
    // and exponent; an integer when it has no exponent, no nonzero fraction digit and fits in 64 bits.
    std::optional<QJsonValue> number()
    {
        const char* start = m_pos;
        bool isInteger = true;
        // A lone minus gives digits with no number in them, which both conversions reject.
        if (m_pos != m_end && *m_pos == '-')
            ++m_pos;
        // A leading zero ends the integer part, so 012 stops after the 0 and then fails the end
        // check.
        if (m_pos != m_end && *m_pos == '0') {
            ++m_pos;
        } else {
            while (m_pos != m_end && isDigit(*m_pos))
                ++m_pos;
        }
        if (m_pos != m_end && *m_pos == '.') {
            ++m_pos;
            for (; m_pos != m_end && isDigit(*m_pos); ++m_pos)
                isInteger = isInteger && *m_pos == '0';
        }
        if (m_pos != m_end && (*m_pos == 'e' || *m_pos == 'E')) {
            isInteger = false;
            ++m_pos;
            if (m_pos != m_end && (*m_pos == '-' || *m_pos == '+'))
                ++m_pos;
            while (m_pos != m_end && isDigit(*m_pos))
                ++m_pos;
        }
        const QByteArray digits = QByteArray::fromRawData(start, m_pos - start);
        bool ok = false;
        // toLongLong takes no fraction, so 1.0 fails here and comes out as the integer 1 through
        // the double path below; 1e2 likewise gives 100.
        if (isInteger) {
            const qlonglong integer = digits.toLongLong(&ok);
            if (ok)
                return QJsonValue(integer);
        }
        // A value beyond 64 bits, such as a 20-digit integer, fails toLongLong and is read as a
        // double.
        const double real = digits.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        // An integral value within 64 bits is kept as an integer, as the parser does.
        if (std::isfinite(real) && real >= -0x1p63 && real < 0x1p63 && double(qint64(real)) == real)
            return QJsonValue(qint64(real));
        return QJsonValue(real);
    }

    // A run of bytes outside escapes, which must be whole UTF-8 on its own. The parser drops a byte order
    // mark that starts a text without escapes, and keeps it anywhere else.
    static bool appendUtf8(QString& out, const char* begin, const char* end, bool wholeText)
    {
        if (begin == end)
            return true;
        // Decoding is stateless, so a UTF-8 sequence cut off by an escape counts as an error
        // instead of carrying over.
        QStringDecoder decoder(QStringDecoder::Utf8, wholeText ? QStringDecoder::Flag::Stateless
                                                               : QStringDecoder::Flag::Stateless |
                                                                     QStringDecoder::Flag::ConvertInitialBom);
        out += decoder.decode(QByteArrayView(begin, end));
        return !decoder.hasError();
    }

    std::optional<QJsonValue> text()
    {
        ++m_pos; // the opening quote
        QString out;
        const char* run = m_pos;
        bool escaped = false;
        while (m_pos != m_end && *m_pos != '"') {
            if (*m_pos != '\\') {
                ++m_pos;
                continue;
            }
            // The bytes before each backslash are decoded first, so plain text and escapes are
            // appended in their order.
            if (!appendUtf8(out, run, m_pos, false) || !escape(out))
                return std::nullopt;
            escaped = true;
            run = m_pos;
        }
        // An unclosed string fails; the last run keeps a byte order mark only when an escape came
        // earlier.
        if (m_pos == m_end || !appendUtf8(out, run, m_pos, !escaped))
            return std::nullopt;
        ++m_pos; // the closing quote
        return QJsonValue(out);
    }

    // A backslash and what it stands for; any character other than the usual ones stands for itself (the
    // byte, read as Latin-1).
    bool escape(QString& out)
    {
        ++m_pos;
        if (m_pos == m_end)
            return false;
        const char escaped = *m_pos++;
        switch (escaped) {
        case 'b':
            out += QChar(0x8);
            return true;
        case 'f':
            out += QChar(0xc);
            return true;
        case 'n':
            out += QChar(0xa);
            return true;
        case 'r':
            out += QChar(0xd);
            return true;
        case 't':
            out += QChar(0x9);
            return true;
        case 'u': {
            // Fewer than four bytes left fails before any of them is read.
            if (m_end - m_pos < 4)
                return false;
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexDigit(*m_pos++);
                if (digit < 0)
                    return false;
                unit = char16_t(unit << 4 | digit);
            }
            out += QChar(unit);
            return true;
        }
        default:
            // For example \q gives q and \/ gives /; a byte of 0x80 or above becomes the Latin-1
            // character of that value.
            out += QChar(uchar(escaped));
            return true;
        }
    }

    const char* m_pos;
    const char* m_end;
};
} // namespace

std::optional<QJsonValue> JsonBareValue::read(QByteArrayView body)
{
    // Each call uses a fresh Reader, so calls share no state.
    return Reader(body).readWhole();
}
