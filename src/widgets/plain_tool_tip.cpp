/*
 * Wraps text as escaped HTML for tooltips and sets it, with the raw text, on widgets.
 */
#include "widgets/plain_tool_tip.h"

#include <QWidget>

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void setPlainToolTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(plainToolTip(text));
    widget->setAccessibleDescription(text);
}
