#include "core/strip_html_tags.h"

#include <QRegularExpression>

QString stripHtmlTags(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString text = html;
    text.remove(tag);
    text.replace(space, QStringLiteral(" "));
    return text.trimmed();
}
