/*
 * Builds one fixed-size card for a device from a copy of its DeviceModel taken at construction.
 * The constructor stacks three rows: the top row (icon, name, status, switch, menu), the "Last
 * seen" row, and the button row, with a stretch keeping the buttons at the bottom. Every user
 * action is turned into a signal for the creator to handle; the card never changes its own copy of
 * the model. The only action it handles itself is opening the API key dialog.
 */
#include "views/gateway/device_card.h"

#include "views/gateway/api_key_dialog.h"
#include "views/gateway/format_last_seen.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These are copies of palette colours, shared by the icon, the status text and dot, and the
// buttons.
const QColor kGreen = Palette::kGreen;
const QColor kGrey = Palette::kHintGrey;
const QColor kRed = Palette::kError;
const QColor kBlue = Palette::kBlue;

// Uses plain text so device names and labels are never read as rich text.
QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QLabel* iconLabel(const QString& kind, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Icons::pixmap(kind, color, size));
    label->setFixedSize(size, size);
    return label;
}
} // namespace

// The build methods read m_device, so the member has to be initialised before they run.
DeviceCard::DeviceCard(const DeviceModel& device, QWidget* parent, const QDateTime& now)
    : QFrame(parent), m_device(device)
{
    setObjectName(QStringLiteral("deviceCard"));
    setFixedSize(kSize);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "#deviceCard { background: white; border: 1px solid @border; border-radius: 12px; }")));
    // Assistive technology announces the card by the device's name.
    setAccessibleName(device.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 12, 14);
    layout->setSpacing(8);
    layout->addWidget(buildTopRow());
    layout->addWidget(buildLastSeenRow(now));
    layout->addStretch();
    layout->addWidget(buildButtonRow());
}

QWidget* DeviceCard::buildTopRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The active flag alone chooses green or grey for the phone icon, the status text and the dot.
    const bool active = m_device.isActive;
    layout->addWidget(iconLabel(QStringLiteral("phone_android"), active ? kGreen : kGrey, 32, row));

    auto* name = new ElidedLabel(m_device.name, row);
    name->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 15px; font-weight: bold; color: @text;")));
    name->setObjectName(QStringLiteral("deviceName"));
    auto* status =
        plainLabel(active ? QStringLiteral("Active") : QStringLiteral("Inactive"),
                   QStringLiteral("font-size: 12px; color: %1;").arg((active ? kGreen : kGrey).name()), row);
    status->setObjectName(QStringLiteral("statusLabel"));
    auto* dot = new QLabel(row);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 4px;").arg((active ? kGreen : kGrey).name()));
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusRow->addWidget(dot);
    statusRow->addWidget(status);
    statusRow->addStretch();
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addLayout(statusRow);
    layout->addLayout(texts, 1);

    // The switch starts at the model's flag. A click only emits statusToggleRequested, and the
    // card does not update m_device. The new flag is expected to arrive as a rebuilt card.
    m_switch = new ToggleSwitch(row);
    m_switch->setObjectName(QStringLiteral("statusSwitch"));
    m_switch->setChecked(active);
    m_switch->setAccessibleName(QStringLiteral("Active"));
    m_switch->setToolTip(active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    connect(m_switch, &ToggleSwitch::clicked, this, &DeviceCard::statusToggleRequested);
    layout->addWidget(m_switch);

    auto* menuButton = new QToolButton(row);
    menuButton->setObjectName(QStringLiteral("deviceMenuButton"));
    menuButton->setIcon(Icons::icon(QStringLiteral("more_vert"), Palette::kIconGrey));
    menuButton->setIconSize(QSize(20, 20));
    menuButton->setAutoRaise(true);
    // With InstantPopup, a click opens the menu straight away; the stylesheet below hides the
    // drop-down arrow that this mode would otherwise draw.
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setToolTip(QStringLiteral("More options"));
    menuButton->setAccessibleName(QStringLiteral("More options"));
    menuButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; } "
                                             "QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(menuButton);
    menu->setStyleSheet(
        Palette::sheet(QStringLiteral("QMenu::item { color: @error; padding: 6px 24px 6px 12px; }")));
    QAction* remove =
        menu->addAction(Icons::icon(QStringLiteral("delete_outline"), kRed), QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("deleteDeviceAction"));
    connect(remove, &QAction::triggered, this, &DeviceCard::deleteRequested);
    menuButton->setMenu(menu);
    layout->addWidget(menuButton);
    return row;
}

QWidget* DeviceCard::buildLastSeenRow(const QDateTime& now)
{
    auto* row = new QWidget(this);
    row->setFixedHeight(28);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A device that has never reported a last-seen time falls back to its creation time. For
    // example, if it was created two days before now, the label reads "Last seen: 2d ago".
    const DateTime seen = m_device.lastSeen.value_or(m_device.createdAt);
    auto* label = plainLabel(QStringLiteral("Last seen: ") + formatLastSeen(seen.toQDateTime(), now),
                             Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")), row);
    label->setObjectName(QStringLiteral("lastSeenLabel"));
    layout->addWidget(label, 1);
    // The button appears only when the model holds a key. Without one, the label takes the whole
    // row.
    if (m_device.apiKey) {
        auto* keyButton = new QPushButton(QStringLiteral("API Key"), row);
        keyButton->setObjectName(QStringLiteral("apiKeyButton"));
        keyButton->setAccessibleName(QStringLiteral("API Key"));
        keyButton->setIcon(Icons::icon(QStringLiteral("qr_code"), kBlue));
        keyButton->setIconSize(QSize(16, 16));
        keyButton->setStyleSheet(
            Palette::sheet(QStringLiteral("QPushButton { border: none; color: @blue; font-size: "
                                          "12px; padding: 4px 6px; border-radius: 4px; } "
                                          "QPushButton:hover { background: @lightBlue; }")));
        connect(keyButton, &QPushButton::clicked, this, &DeviceCard::showApiKey);
        layout->addWidget(keyButton);
    }
    return row;
}

QWidget* DeviceCard::buildButtonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(8);
    auto* messages = new QPushButton(QStringLiteral("Messages"), row);
    messages->setObjectName(QStringLiteral("messagesButton"));
    messages->setAccessibleName(QStringLiteral("Messages"));
    messages->setIcon(Icons::buttonIcon(QStringLiteral("chat_outline"), kBlue));
    messages->setIconSize(Icons::buttonIconSize());
    messages->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { border: 1px solid @blue; color: @blue; border-radius: 8px; padding: 7px 8px; "
        "font-weight: 600; background: white; } QPushButton:hover { background: @lightBlue; }")));
    auto* send = new QPushButton(QStringLiteral("Send SMS"), row);
    send->setObjectName(QStringLiteral("sendSmsButton"));
    send->setAccessibleName(QStringLiteral("Send SMS"));
    send->setIcon(Icons::buttonIcon(QStringLiteral("send"), Qt::white));
    send->setIconSize(Icons::buttonIconSize());
    send->setStyleSheet(Palette::sheet(QStringLiteral(
        "QPushButton { border: none; color: white; border-radius: 8px; padding: 8px; font-weight: 600; "
        "background: @blue; } QPushButton:hover { background: @darkBlueHover; }")));
    connect(messages, &QPushButton::clicked, this, &DeviceCard::messagesRequested);
    connect(send, &QPushButton::clicked, this, &DeviceCard::sendSmsRequested);
    // An equal stretch factor of 1 splits the row's width evenly between the two buttons.
    layout->addWidget(messages, 1);
    layout->addWidget(send, 1);
    return row;
}

// The guard repeats the button's condition. The dialog opens window-modal without blocking, and
// WA_DeleteOnClose frees it when it closes.
void DeviceCard::showApiKey()
{
    if (!m_device.apiKey)
        return;
    auto* dialog = new ApiKeyDialog(*m_device.apiKey, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
