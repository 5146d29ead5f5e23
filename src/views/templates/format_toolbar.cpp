/*
 * Builds a row of tool buttons, one per kFormats entry in table order, each emitting markerChosen
 * with its entry's marker when clicked. The listener decides what to do with the marker. The
 * buttons are kept in m_buttons so button() can find one by its tooltip, which is set to the
 * entry's name.
 */
#include "views/templates/format_toolbar.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
struct Format
{
    const char* name;
    const char* icon;
    const char* marker;
};

// The table's order is the left-to-right order of the buttons, so adding an entry here adds a
// button with no other change.
constexpr Format kFormats[] = {
    {"Bold", "format_bold", "*"},
    {"Italic", "format_italic", "_"},
    {"Strikethrough", "format_strikethrough", "~"},
    {"Code", "format_code", "```"},
};
} // namespace

FormatToolbar::FormatToolbar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("formatToolbar"));
    setStyleSheet(Palette::sheet(
        QStringLiteral("#formatToolbar { border: 1px solid @border; border-radius: 6px; background: white; }"
                       "QToolButton { border: none; border-radius: 4px; padding: 4px; }"
                       "QToolButton:hover { background: @headerGrey; }"
                       "QToolButton:focus { border: 2px solid @focusRing; padding: 2px; }")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (const Format& format : kFormats) {
        const QString name = QString::fromLatin1(format.name);
        const QString marker = QString::fromLatin1(format.marker);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("formatButton"));
        button->setIcon(Icons::icon(QString::fromLatin1(format.icon), Palette::kIconGrey));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(name);
        button->setAccessibleName(name);
        // Reachable with Tab; a click leaves the focus (and the selection) in the message field.
        button->setFocusPolicy(Qt::TabFocus);
        // marker is captured by value, so each button keeps its own string after the loop moves
        // on.
        connect(button, &QToolButton::clicked, this, [this, marker] { emit markerChosen(marker); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
    // The stretch after the last button keeps the buttons packed at the left when the toolbar is
    // wider than they need.
    layout->addStretch();
}

QToolButton* FormatToolbar::button(const QString& name) const
{
    for (QToolButton* button : m_buttons) {
        // Matches on the tooltip, that is the Format name such as "Bold". Any other string returns
        // nullptr.
        if (button->toolTip() == name)
            return button;
    }
    return nullptr;
}
