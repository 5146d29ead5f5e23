/*
 * Lays out one rounded push button per string of placeholders(), in that order, in a FlowLayout
 * with spacing 8 that wraps to the width. Each button emits placeholderChosen with its own text
 * when clicked. The buttons are kept in m_chips in the same order.
 */
#include "views/templates/placeholder_chips.h"

#include "widgets/flow_layout.h"
#include "widgets/palette.h"

#include <QPushButton>

PlaceholderChips::PlaceholderChips(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("placeholderChips"));
    auto* layout = new FlowLayout(this, 8);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString sheet = Palette::sheet(QStringLiteral(
        "QPushButton { background: @lightBlue; color: @darkBlue; border: 1px solid @lightBlueBorder;"
        " border-radius: 14px; padding: 5px 12px; font-size: 13px; }"
        "QPushButton:hover { background: @lightBlueBorder; }"
        "QPushButton:focus { outline: none; border: 2px solid @blue; padding: 4px 11px; }"));
    for (const QString& placeholder : placeholders()) {
        auto* chip = new QPushButton(placeholder, this);
        chip->setObjectName(QStringLiteral("placeholderChip"));
        chip->setAccessibleName(placeholder);
        chip->setToolTip(QStringLiteral("Insert ") + placeholder);
        // Keeps a focused chip from becoming the dialog's default button, so Enter is not taken by
        // a chip.
        chip->setAutoDefault(false);
        // Tab only: a mouse click does not move focus to the chip, so the field being edited keeps
        // its focus and selection.
        chip->setFocusPolicy(Qt::TabFocus);
        chip->setStyleSheet(sheet);
        connect(chip, &QPushButton::clicked, this,
                [this, placeholder] { emit placeholderChosen(placeholder); });
        layout->addWidget(chip);
        m_chips.append(chip);
    }
}

QStringList PlaceholderChips::placeholders()
{
    return {QStringLiteral("{{appoint_date}}"), QStringLiteral("{{appoint_time}}"),
            QStringLiteral("{{service_name}}"), QStringLiteral("{{business_name}}"),
            QStringLiteral("{{client_name}}"),  QStringLiteral("{{tiny_url}}")};
}
