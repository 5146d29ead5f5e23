#include "core/webhook_docs/snippet_text.h"

namespace {
bool printableAscii(char16_t c)
{
    return c >= 0x20 && c <= 0x7e;
}

QString escaped(char16_t c)
{
    return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

// Characters a reader must see as an escape: they break the line, are invisible or act on the terminal or
// on the order the text is shown in. A lone surrogate is no character at all.
bool unsafeInDocument(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}
} // namespace

QString SnippetText::jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'"' || c == u'\\')
            out += QLatin1Char('\\') + qc;
        else if (c == u'\'')
            out += QStringLiteral("'\\''"); // close the shell quote, an escaped quote, reopen
        else if (printableAscii(c))
            out += qc;
        else
            out += escaped(c); // surrogate pairs as two escapes, as JSON writes them
    }
    out += QLatin1Char('"');
    return out;
}

QString SnippetText::shellUrl(const QString& url)
{
    QString out = QStringLiteral("'");
    const QByteArray utf8 = url.toUtf8();
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        if (b > 0x20 && b < 0x7f && b != '\'')
            out += QLatin1Char(byte);
        else
            out += QLatin1Char('%') + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
    out += QLatin1Char('\'');
    return out;
}

QString SnippetText::oneLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is one character: keep it (an emoji in a name is fine).
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t ucs4 = QChar::surrogateToUcs4(c, text.at(i + 1));
            const QChar::Category category = QChar::category(ucs4);
            if (category == QChar::Other_Format || category == QChar::Other_Control) {
                out += escaped(c.unicode()) + escaped(text.at(i + 1).unicode());
            } else {
                out += c;
                out += text.at(i + 1);
            }
            ++i;
        } else if (unsafeInDocument(c)) {
            out += escaped(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}
