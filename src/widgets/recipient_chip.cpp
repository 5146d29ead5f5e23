/*
 * Shows one recipient as a rounded frame holding a plain-text label and a cross button. The chip
 * does not remove itself: the cross emits removeRequested() with the number, and the owner
 * decides.
 */
#include "widgets/recipient_chip.h"

#include "widgets/icons.h"
#include "widgets/palette.h"
#include "widgets/plain_tool_tip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

RecipientChip::RecipientChip(const QString& number, const QString& displayName, QWidget* parent)
    : QFrame(parent), m_number(number), m_label(displayName + QStringLiteral(" (") + number + u')')
{
    setObjectName(QStringLiteral("recipientChip"));
    // Tokens are expanded by Palette::sheet(); the "#recipientChip" selector keeps the frame's
    // border and fill off the child label and button.
    setStyleSheet(Palette::sheet(QStringLiteral("#recipientChip { background: @lightBlue; border: 1px solid "
                                                "@lightBlueBorder; border-radius: 14px; }")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 3, 4, 3);
    layout->setSpacing(4);
    auto* text = new QLabel(m_label, this);
    text->setObjectName(QStringLiteral("recipientChipLabel"));
    // Plain text, so a display name is never rendered as rich text.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(Palette::sheet(QStringLiteral("color: @text; font-size: 13px;")));
    layout->addWidget(text);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("removeRecipientButton"));
    m_remove->setIcon(Icons::icon(QStringLiteral("close"), Palette::kBodyText));
    m_remove->setIconSize(QSize(16, 16));
    m_remove->setAutoRaise(true);
    const QString removeName = QStringLiteral("Remove ") + number;
    m_remove->setAccessibleName(removeName);
    // The number can be typed by the user, so the tooltip goes through setPlainToolTip().
    setPlainToolTip(m_remove, removeName);
    // Emits the stored number, not the label.
    connect(m_remove, &QToolButton::clicked, this, [this] { emit removeRequested(m_number); });
    layout->addWidget(m_remove);
}

QString RecipientChip::label() const
{
    return m_label;
}
