/*
 * Builds a white rounded row with a bold title, a wrapping note and a switch, and ties that switch
 * to the window's desktop-notification setting. The switch starts from
 * settings.desktopNotifications(), and each toggle writes back through setDesktopNotifications.
 * The lambda holds settings by reference, so the WindowSettings object must outlive this row.
 */
#include "views/profile/desktop_notifications_row.h"

#include "core/platform/window_settings.h"
#include "widgets/palette.h"
#include "widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>

DesktopNotificationsRow::DesktopNotificationsRow(WindowSettings& settings, QWidget* parent)
    : QWidget(parent), m_switch(new ToggleSwitch(this))
{
    setObjectName(QStringLiteral("desktopNotificationsRow"));
    // WA_StyledBackground makes a plain QWidget paint its style-sheet background. Without it the
    // white rounded fill set by the object-name rule below would not show.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#desktopNotificationsRow { background: white; border-radius: 12px; }"));
    auto* label = new QLabel(QStringLiteral("Desktop notifications"), this);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("color: @text; font-size: 15px; font-weight: 600;")));
    auto* note = new QLabel(
        QStringLiteral("Show new e-mail and SMS on the desktop while the app is in the background"), this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 13px;")));

    m_switch->setObjectName(QStringLiteral("desktopNotificationsSwitch"));
    m_switch->setCheckable(true);
    // The start state is set before the toggled connection exists, so it is not written back to
    // the settings.
    m_switch->setChecked(settings.desktopNotifications());
    m_switch->setAccessibleName(QStringLiteral("Desktop notifications"));
    label->setBuddy(m_switch);
    // Followed through toggled, so the accessible "Toggle" counts as well as a click.
    connect(m_switch, &ToggleSwitch::toggled, this,
            [&settings](bool on) { settings.setDesktopNotifications(on); });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label);
    texts->addWidget(note);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(texts, 1);
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
}
