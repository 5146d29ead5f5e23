/*
 * Walks a JSON text byte by byte to list the keys of one nested object in document order. Scanner
 * keeps only a position: strings end at an unescaped quote, their content is decoded by
 * QJsonDocument, and containers are skipped recursively. keysOfMember scans the top-level members,
 * skipping each value until it reaches the wanted key holding an object. Numbers and literals are
 * skipped up to the next delimiter without being checked, so the text is expected to have been
 * accepted by a JSON reader already.
 */
#include "core/json_key_order.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// A minimal scanner: enough to walk members and skip values of text that QJsonDocument already accepted.
class Scanner
{
public:
    explicit Scanner(const QByteArray& text) : m_text(text) {}

    bool expect(char c)
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool peek(char c)
    {
        skipSpace();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }

    bool readString(QString* out)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '"')
            return false;
        const qsizetype start = m_pos++;
        while (m_pos < m_text.size() && m_text[m_pos] != '"')
            m_pos += m_text[m_pos] == '\\' ? 2 : 1;
        if (m_pos >= m_text.size())
            return false;
        ++m_pos;
        // Let the real decoder handle escapes.
        const QJsonDocument doc = QJsonDocument::fromJson("[" + m_text.mid(start, m_pos - start) + "]");
        *out = doc.array().at(0).toString();
        return true;
    }

    bool skipValue()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos];
        if (c == '"') {
            QString ignored;
            return readString(&ignored);
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++m_pos;
            // An empty container is closed at once, before any element is looked for.
            if (expect(close))
                return true;
            do {
                if (c == '{') {
                    QString key;
                    if (!readString(&key) || !expect(':'))
                        return false;
                }
                if (!skipValue())
                    return false;
            } while (expect(','));
            return expect(close);
        }
        // Numbers, true, false and null run until a comma, a closing bracket or white space.
        while (m_pos < m_text.size() && !QByteArrayView(",}] \t\r\n").contains(m_text[m_pos]))
            ++m_pos;
        return true;
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && QByteArrayView(" \t\r\n").contains(m_text[m_pos]))
            ++m_pos;
    }

    const QByteArray& m_text;
    qsizetype m_pos = 0;
};
} // namespace

QStringList JsonKeyOrder::keysOfMember(const QByteArray& json, const QString& member)
{
    Scanner s(json);
    // A text that is not an object, or is an empty object, has no member to find.
    if (!s.expect('{') || s.peek('}'))
        return {};
    do {
        QString key;
        if (!s.readString(&key) || !s.expect(':'))
            return {};
        // A matching key whose value is not an object is skipped like any other member. When the
        // key occurs more than once, the first occurrence that holds an object is the one used.
        if (key == member && s.peek('{')) {
            QStringList keys;
            s.expect('{');
            if (s.peek('}'))
                return keys;
            do {
                QString inner;
                if (!s.readString(&inner) || !s.expect(':') || !s.skipValue())
                    return {};
                keys.append(inner);
            } while (s.expect(','));
            return keys;
        }
        // A malformed value gives an empty list, the same as a missing member.
        if (!s.skipValue())
            return {};
    } while (s.expect(','));
    return {};
}
