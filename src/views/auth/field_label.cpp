/*
 * Builds a label whose text is HTML-escaped and, when the field is required, followed by a red
 * asterisk span. The accessible name and labelText() keep the unescaped text, without the mark.
 */
#include "views/auth/field_label.h"

#include "widgets/palette.h"

FieldLabel::FieldLabel(const QString& text, bool required, QWidget* parent)
    : QLabel(parent), m_text(text), m_required(required)
{
    // Our own fixed words: the mark is the only markup.
    setTextFormat(Qt::RichText);
    QString html = text.toHtmlEscaped();
    if (required)
        html += QStringLiteral("<span style=\"color: %1;\"> *</span>").arg(Palette::css(Palette::kError));
    setText(html);
    setAccessibleName(text);
    setContentsMargins(0, 0, 0, 8);
    setStyleSheet(Palette::sheet(QStringLiteral("color: @bodyText; font-size: 14px; font-weight: 500;")));
}
