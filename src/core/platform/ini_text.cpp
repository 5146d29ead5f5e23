#include "core/platform/ini_text.h"

namespace {
bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QByteArray hex(uint value)
{
    return QByteArray::number(value, 16);
}
} // namespace

QByteArray IniText::write(const QVariantMap& values)
{
    if (values.isEmpty())
        return {};
    QByteArray out("[General]\n");
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant& v = it.value();
        const QString text =
            v.typeId() == QMetaType::Bool ? QString::fromLatin1(v.toBool() ? "true" : "false") : v.toString();
        out += key(it.key()) + '=' + quoted(text) + '\n';
    }
    return out;
}

// Letters, digits, '_', '-' and '.' as they are; anything else as %XX (ASCII) or %UXXXX, which QSettings
// decodes back (a '/' would otherwise start a group).
QByteArray IniText::key(const QString& key)
{
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'-' || c == u'.';
        if (plain)
            out += char(c);
        else if (c < 0x100)
            out += '%' + hex(c).rightJustified(2, '0').toUpper();
        else
            out += "%U" + hex(c).rightJustified(4, '0').toUpper();
    }
    return out;
}

// Inside double quotes ',', ';' and '=' are plain; backslash escapes as QSettings reads them. A \x escape
// takes every hex digit after it, so a hex digit right after one is escaped as well. A leading '@' marks a
// typed value for QSettings and is doubled.
QByteArray IniText::quoted(const QString& text)
{
    QByteArray out("\"");
    if (text.startsWith(QLatin1Char('@')))
        out += '@';
    QString run; // plain characters, written as UTF-8 together (a surrogate pair stays one character)
    const auto escape = [&out, &run](const QByteArray& escaped) {
        out += run.toUtf8();
        run.clear();
        out += escaped;
    };
    bool escapeHexDigit = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (escapeHexDigit && isHexDigit(c)) {
            escape("\\x" + hex(c));
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case u'"':
            escape("\\\"");
            break;
        case u'\\':
            escape("\\\\");
            break;
        case u'\n':
            escape("\\n");
            break;
        case u'\r':
            escape("\\r");
            break;
        case u'\t':
            escape("\\t");
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                escape("\\x" + hex(c));
                escapeHexDigit = true;
            } else {
                run += qc;
            }
        }
    }
    out += run.toUtf8();
    out += '"';
    return out;
}
