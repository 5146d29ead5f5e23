#include "core/strip_html_tags.h"

#include <QRegularExpression>

QString stripHtmlTags(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // White space as mail bodies mean it: ASCII white space plus the Unicode space characters (no-break
    // space, ideographic space, line and paragraph separators, the byte order mark).
    static const QRegularExpression space(
        QStringLiteral("[\\t\\n\\v\\f\\r \\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
                       "\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]+"));
    QString text = html;
    text.remove(tag);
    text.replace(space, QStringLiteral(" "));
    return text.trimmed();
}
