/*
 * Applies shared looks by setting a per-widget style sheet whose @-tokens Palette::sheet replaces
 * with colours; each call replaces the widget's whole style sheet.
 */
#include "widgets/button_style.h"

#include "widgets/palette.h"

#include <QLabel>
#include <QPushButton>

void ButtonStyle::makeDark(QPushButton* button)
{
    // On focus the 2px border takes its room from the padding, 9px 18px becoming 7px 16px, so the
    // button keeps the same size when focused.
    button->setStyleSheet(Palette::sheet(
        QStringLiteral("QPushButton { background: @darkBlue; color: white; border: none; border-radius: 6px; "
                       "padding: 9px 18px;"
                       " font-size: 14px; font-weight: 600; }"
                       "QPushButton:hover { background: @darkBlueHover; }"
                       "QPushButton:pressed { background: @darkBluePressed; }"
                       "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 7px 16px; }"
                       "QPushButton:disabled { background: @disabled; }")));
}

void ButtonStyle::makeText(QPushButton* button)
{
    // Transparent at rest, it shows a light blue background only on hover; when disabled, only the
    // text colour changes.
    button->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: transparent; color: @darkBlue; border: none; border-radius: 6px;"
        " padding: 9px 14px; font-size: 14px; font-weight: 600; }"
        "QPushButton:hover { background: @lightBlue; }"
        "QPushButton:focus { outline: none; border: 2px solid @focusRing; padding: 7px 12px; }"
        "QPushButton:disabled { color: @disabled; }")));
}

void ButtonStyle::makeDanger(QPushButton* button)
{
    // This look has no disabled rule, and its focus ring uses its own danger colour, again trading
    // 2px of padding for the border.
    button->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { background: @red; color: white; border: none; border-radius: 6px; padding: 9px 18px;"
        " font-size: 14px; font-weight: 600; }"
        "QPushButton:hover { background: @dangerHover; }"
        "QPushButton:focus { outline: none; border: 2px solid @dangerFocusRing; padding: 7px 16px; }")));
}

void ButtonStyle::makeDialogTitle(QLabel* label)
{
    // In the plain text format any markup characters in the title are shown literally rather than
    // rendered.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
}
