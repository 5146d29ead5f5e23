#pragma once

#include <QList>
#include <QStringView>

// Reads HTML text the way the HTML parser's tokenizer does in the HTML namespace: start and end tags with
// their attributes (quoted values may hold '>'), past comments, doctypes and bogus comments, and over the
// text of the raw-text elements (style, title, textarea, xmp, iframe, noembed, noframes; after plaintext
// everything is text). Positions index the scanned text. One linear pass.
class HtmlTagScanner
{
public:
    struct Attribute
    {
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        qsizetype valueStart = -1; // -1: no value
        qsizetype valueEnd = -1;
    };
    struct Tag
    {
        bool end = false;
        qsizetype start = 0; // the '<'
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        QList<Attribute> attributes;
    };

    explicit HtmlTagScanner(QStringView text) : m_text(text) {}

    // The next tag; false at the end of the text.
    bool next(Tag& tag);
    // The tag's name in lower case (ASCII letters only, as the tokenizer folds them).
    QString name(const Tag& tag) const;
    // Whether the attribute's name is `name` (given in lower case), as the tokenizer folds names.
    bool attributeIs(const Attribute& attribute, QLatin1StringView name) const;
    QStringView value(const Attribute& attribute) const;

private:
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }
    static bool isSpace(QChar c);
    static bool isAsciiLetter(QChar c);
    qsizetype skipComment(qsizetype from) const;
    qsizetype skipRawText(qsizetype from, const QString& name) const;
    // Reads the tag that starts at m_position (after "<" or "</" and its first letter); leaves m_position
    // after its '>' (or at the end).
    void readTag(Tag& tag, qsizetype nameStart);

    QStringView m_text;
    qsizetype m_position = 0;
    QString m_rawTextEnd; // the element whose raw text follows the last start tag
    bool m_plainText = false;
};
