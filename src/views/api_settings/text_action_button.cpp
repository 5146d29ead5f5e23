#include "views/api_settings/text_action_button.h"

TextActionButton::TextActionButton(const QString& label, ApiIcons::Kind icon, QWidget* parent)
    : QPushButton(label, parent)
{
    setAccessibleName(label);
    setFlat(true);
    setIcon(ApiIcons::buttonIcon(icon, QColor(0x1E, 0x88, 0xE5)));
    setIconSize(ApiIcons::buttonIconSize());
    setMinimumHeight(40);
    setStyleSheet(QStringLiteral("QPushButton { color: #1E88E5; background: transparent; border: none; "
                                 "border-radius: 8px; padding: 8px 12px; font-size: 14px; font-weight: 600; }"
                                 "QPushButton:hover { background: #E3F2FD; }"));
}
