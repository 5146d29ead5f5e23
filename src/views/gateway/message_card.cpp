/*
 * Builds one message of a device's log as a widget card: a header row of icon, direction label,
 * address and time over a wrapped body. All the text sits in plain-text labels styled through
 * Palette::sheet. formatTime is static, so the constructor and any other caller get the same time
 * text.
 */
#include "views/gateway/message_card.h"

#include "core/date_format.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text format keeps addresses and bodies that contain tags or entities from being
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}
} // namespace

MessageCard::MessageCard(const QString& address, const QString& body, const QString& type,
                         const DateTime& createdAt, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("messageCard"));
    setStyleSheet(Palette::sheet(QStringLiteral(
        "#messageCard { background: white; border: 1px solid @border; border-radius: 10px; }")));
    // Only the exact type "sent" counts as sent; any other value, including an empty one, is shown
    // as received.
    const bool sent = type == QLatin1String("sent");

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("messageTypeIcon"));
    icon->setPixmap(Icons::pixmap(sent ? QStringLiteral("send") : QStringLiteral("inbox"),
                                  sent ? Palette::kBlue : Palette::kGreen, 18));
    auto* label = plainLabel(sent ? QStringLiteral("Sent to") : QStringLiteral("Received from"),
                             Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")), this);
    label->setObjectName(QStringLiteral("messageDirection"));
    auto* addressLabel = plainLabel(
        address, Palette::sheet(QStringLiteral("font-size: 14px; font-weight: bold; color: @text;")), this);
    addressLabel->setObjectName(QStringLiteral("messageAddress"));
    addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* time = plainLabel(formatTime(createdAt),
                            Palette::sheet(QStringLiteral("font-size: 12px; color: @hintGrey;")), this);
    time->setObjectName(QStringLiteral("messageTime"));

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(icon);
    top->addWidget(label);
    top->addWidget(addressLabel);
    // The stretch pushes the time to the right edge while the icon, direction and address stay
    // packed at the left.
    top->addStretch();
    top->addWidget(time);

    auto* bodyLabel =
        plainLabel(body, Palette::sheet(QStringLiteral("font-size: 14px; color: @bodyText;")), this);
    bodyLabel->setObjectName(QStringLiteral("messageBody"));
    // Word wrap lets a long body grow the card's height instead of widening the card.
    bodyLabel->setWordWrap(true);
    bodyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(bodyLabel);
    // The accessible name repeats the visible direction and the address.
    setAccessibleName((sent ? QStringLiteral("Sent to ") : QStringLiteral("Received from ")) + address);
}

QString MessageCard::formatTime(const DateTime& createdAt)
{
    // The formatter is built on the first call and reused for every card after it.
    static const DateFormat format(u"MMM d, HH:mm");
    return format.format(createdAt);
}
