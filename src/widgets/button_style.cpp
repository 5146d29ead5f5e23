#include "widgets/button_style.h"

#include "widgets/palette.h"

#include <QLabel>
#include <QPushButton>

using namespace Palette;

void ButtonStyle::makeDark(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                         "border-radius: 6px; padding: 9px 18px; font-size: 14px; "
                                         "font-weight: 600; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:focus { outline: none; border: 2px solid %4; "
                                         "padding: 7px 16px; }"
                                         "QPushButton:disabled { background: %5; }")
                              .arg(css(kDarkBlue), css(kDarkBlueHover), css(kDarkBluePressed),
                                   css(kFocusRing), css(kDisabled)));
}

void ButtonStyle::makeText(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                         "border-radius: 6px; padding: 9px 14px; font-size: 14px; "
                                         "font-weight: 600; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:focus { outline: none; border: 2px solid %3; "
                                         "padding: 7px 12px; }"
                                         "QPushButton:disabled { color: %4; }")
                              .arg(css(kDarkBlue), css(kLightBlue), css(kFocusRing), css(kDisabled)));
}

void ButtonStyle::makeDanger(QPushButton* button)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                         "border-radius: 6px; padding: 9px 18px; font-size: 14px; "
                                         "font-weight: 600; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:focus { outline: none; border: 2px solid %3; "
                                         "padding: 7px 16px; }")
                              .arg(css(kRed), css(kDangerHover), css(kDangerFocusRing)));
}

void ButtonStyle::makeDialogTitle(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: %1;").arg(css(kText)));
}
