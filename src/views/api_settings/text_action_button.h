#pragma once

#include "widgets/icons.h"

#include <QPushButton>

// A flat button with an icon and blue text (the documentation links of the API settings screen).
class TextActionButton : public QPushButton
{
    Q_OBJECT
public:
    TextActionButton(const QString& label, const QString& icon, QWidget* parent = nullptr);
};
