/*
 * Finds the tags of HTML text in one forward pass, the way an HTML parser's tokenizer sees them.
 * next() looks for each '<' from m_position, hands tags to readTag, and skips comments, doctypes
 * and raw text with skipComment and skipRawText. readTag fills a Tag with offsets into the text
 * and moves m_position past it. Two pieces of state carry from one call to the next: m_rawTextEnd,
 * set by a raw-text start tag and used on the following call, and m_plainText, after which no tag
 * is reported. name, attributeIs and value read a Tag back out of the same text.
 */
#include "widgets/html_tag_scanner.h"

#include <QString>

namespace {

// The tokenizer folds ASCII letters only (a "ſ" is not an "s").
char16_t asciiLower(QChar c)
{
    // Only 'A' to 'Z' move, by 32: 'Q' gives 'q', while 'É' and every other code unit come back
    // unchanged.
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

bool isRawTextElement(const QString& name)
{
    static const QStringList names{QStringLiteral("style"),    QStringLiteral("title"),
                                   QStringLiteral("textarea"), QStringLiteral("xmp"),
                                   QStringLiteral("iframe"),   QStringLiteral("noembed"),
                                   QStringLiteral("noframes")};
    return names.contains(name);
}

} // namespace

bool HtmlTagScanner::isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\f' || u == u'\r';
}

bool HtmlTagScanner::isAsciiLetter(QChar c)
{
    const char16_t u = asciiLower(c);
    return u >= u'a' && u <= u'z';
}

QString HtmlTagScanner::name(const Tag& tag) const
{
    // Each code unit of nameStart..nameEnd is folded, so a tag read as "<DiV" gives "div".
    QString name(tag.nameEnd - tag.nameStart, Qt::Uninitialized);
    for (qsizetype i = tag.nameStart; i < tag.nameEnd; ++i)
        name[i - tag.nameStart] = QChar(asciiLower(m_text[i]));
    return name;
}

bool HtmlTagScanner::attributeIs(const Attribute& attribute, QLatin1StringView name) const
{
    // Lengths must match first, so a mere prefix is refused. Only the text side is folded, so
    // `name` must already be lower case.
    if (attribute.nameEnd - attribute.nameStart != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (asciiLower(m_text[attribute.nameStart + i]) != char16_t(name[i].unicode()))
            return false;
    }
    return true;
}

QStringView HtmlTagScanner::value(const Attribute& attribute) const
{
    // -1 marks an attribute written without a value, as in "<input disabled>" or "a=>", and gives
    // an empty view.
    if (attribute.valueStart < 0)
        return {};
    return m_text.mid(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
}

bool HtmlTagScanner::next(Tag& tag)
{
    const qsizetype size = m_text.size();
    while (!m_plainText && m_position < size) {
        // A raw-text start tag came on the previous call: jump to the '<' of its end tag. Then
        // "<style>a<b</style>" yields the style end tag next, never a tag b.
        if (!m_rawTextEnd.isEmpty()) {
            m_position = skipRawText(m_position, m_rawTextEnd);
            m_rawTextEnd.clear();
        }
        const qsizetype open = m_text.indexOf(u'<', m_position);
        if (open < 0)
            break;
        const QChar c = at(open + 1);
        if (isAsciiLetter(c)) {
            tag.end = false;
            tag.start = open;
            readTag(tag, open + 1);
            const QString tagName = name(tag);
            if (isRawTextElement(tagName))
                m_rawTextEnd = tagName;
            else if (tagName == u"plaintext")
                m_plainText = true;
            return true;
        }
        if (c == u'/' && isAsciiLetter(at(open + 2))) {
            tag.end = true;
            tag.start = open;
            readTag(tag, open + 2);
            return true;
        }
        if (c == u'/' && at(open + 2) == u'>') {
            m_position = open + 3; // "</>" is dropped
        } else if (c == u'!' && m_text.mid(open, 4) == u"<!--") {
            m_position = skipComment(open + 4);
        } else if (c == u'!' || c == u'?' || (c == u'/' && open + 2 < size)) {
            // A doctype or a bogus comment: up to the next '>'.
            const qsizetype close = m_text.indexOf(u'>', open + 2);
            // With no '>' left, the rest of the text is swallowed. A "</" followed by neither a
            // letter nor '>' lands here too, while a bare "</" at the very end falls to the next
            // branch as text.
            m_position = close < 0 ? size : close + 1;
        } else {
            m_position = open + 1; // a '<' of the text
        }
    }
    // Reached when no '<' remains or after plaintext; parking at the end makes every later call
    // return false at once.
    m_position = size;
    return false;
}

void HtmlTagScanner::readTag(Tag& tag, qsizetype nameStart)
{
    const qsizetype size = m_text.size();
    qsizetype i = nameStart;
    // The name stops at '/', so in "<a/b>" the name is "a" and "b" is read as an attribute.
    while (i < size && !isSpace(m_text[i]) && m_text[i] != u'/' && m_text[i] != u'>')
        ++i;
    tag.nameStart = nameStart;
    tag.nameEnd = i;
    tag.attributes.clear();
    while (true) {
        while (i < size && isSpace(m_text[i]))
            ++i;
        if (i >= size)
            break;
        if (m_text[i] == u'>') {
            m_position = i + 1;
            return;
        }
        if (m_text[i] == u'/') {
            ++i; // "/>" ends the tag; any other character starts an attribute name
            continue;
        }
        Attribute attribute;
        attribute.nameStart = i++; // an '=' here is part of the name
        while (i < size && !isSpace(m_text[i]) && m_text[i] != u'/' && m_text[i] != u'>' && m_text[i] != u'=')
            ++i;
        attribute.nameEnd = i;
        while (i < size && isSpace(m_text[i]))
            ++i;
        if (at(i) == u'=') {
            ++i;
            while (i < size && isSpace(m_text[i]))
                ++i;
            const QChar quote = at(i);
            // A quoted value runs to the same quote, '>' included: in "<a title='x>y'>" the value
            // is "x>y". Without a closing quote it takes the rest of the text and the loop ends.
            if (quote == u'"' || quote == u'\'') {
                const qsizetype close = m_text.indexOf(quote, i + 1);
                attribute.valueStart = i + 1;
                attribute.valueEnd = close < 0 ? size : close;
                i = close < 0 ? size : close + 1;
            } else if (quote != u'>') {
                // Unquoted values stop at white space or '>' but keep '/', so href=/a/ stays
                // whole.
                attribute.valueStart = i;
                while (i < size && !isSpace(m_text[i]) && m_text[i] != u'>')
                    ++i;
                attribute.valueEnd = i;
            }
        }
        tag.attributes.append(attribute);
    }
    // The text ended inside the tag: the tag is still reported with the attributes read so far.
    m_position = size;
}

qsizetype HtmlTagScanner::skipComment(qsizetype from) const
{
    // "<!-->" and "<!--->" are whole comments; otherwise it ends at "-->" (more dashes allowed) or "--!>".
    if (at(from) == u'>')
        return from + 1;
    if (at(from) == u'-' && at(from + 1) == u'>')
        return from + 2;
    qsizetype i = from;
    while (true) {
        const qsizetype dashes = m_text.indexOf(u"--", i);
        if (dashes < 0)
            return m_text.size();
        // Any run of dashes counts, so "--->" closes the comment. A "--" followed by other text,
        // as in "a -- b", is passed over and the search goes on after it.
        qsizetype k = dashes + 2;
        while (at(k) == u'-')
            ++k;
        if (at(k) == u'>')
            return k + 1;
        if (at(k) == u'!' && at(k + 1) == u'>')
            return k + 2;
        i = k;
    }
}

qsizetype HtmlTagScanner::skipRawText(qsizetype from, const QString& name) const
{
    // Up to "</name" followed by white space, '/' or '>'; without one, the rest is text.
    for (qsizetype i = m_text.indexOf(u"</", from); i >= 0; i = m_text.indexOf(u"</", i + 2)) {
        qsizetype k = 0;
        // The text is folded against the lower-case name, so "</STYLE>" ends a style element,
        // while "</styles>" fails the check on the next character. The match returns the '<'
        // itself so next() reads the end tag.
        while (k < name.size() && asciiLower(at(i + 2 + k)) == name[k].unicode())
            ++k;
        const QChar after = at(i + 2 + name.size());
        if (k == name.size() && (isSpace(after) || after == u'/' || after == u'>'))
            return i;
    }
    return m_text.size();
}
