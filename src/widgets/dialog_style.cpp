/*
 * Builds the bold, plain-text label shown above a dialog field, tagged with the role property
 * "fieldLabel" and coloured through the palette's @bodyText placeholder.
 */
#include "widgets/dialog_style.h"

#include "widgets/palette.h"

#include <QLabel>

QLabel* DialogStyle::fieldLabel(const QString& text, QWidget* parent, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("role", QStringLiteral("fieldLabel"));
    label->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 13px; font-weight: 600; color: @bodyText;")));
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}
