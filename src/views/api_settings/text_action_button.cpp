/*
 * Sets up a flat push button whose label doubles as its accessible name, with a blue icon, bold
 * blue text, no border and a light blue hover background; its 40-unit minimum height matches the
 * quick-start documentation button.
 */
#include "views/api_settings/text_action_button.h"

#include "widgets/palette.h"

TextActionButton::TextActionButton(const QString& label, const QString& icon, QWidget* parent)
    : QPushButton(label, parent)
{
    setAccessibleName(label);
    setFlat(true);
    setIcon(Icons::buttonIcon(icon, Palette::kBlue));
    setIconSize(Icons::buttonIconSize());
    setMinimumHeight(40);
    setStyleSheet(Palette::sheet(
        QStringLiteral("QPushButton { color: @blue; background: transparent; border: none; "
                       "border-radius: 8px; padding: 8px 12px; font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: @lightBlue; }")));
}
