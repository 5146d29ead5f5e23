#pragma once

#include "views/api_settings/api_icons.h"

#include <QPushButton>

// A flat button with an icon and blue text (the documentation links of the API settings screen).
class TextActionButton : public QPushButton
{
    Q_OBJECT
public:
    TextActionButton(const QString& label, ApiIcons::Kind icon, QWidget* parent = nullptr);
};
