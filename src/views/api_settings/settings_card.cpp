/*
 * Draws a white card with a 1-unit border and 12-unit corners, whose own vertical layout begins
 * with a header row of icon and heading. Subclasses append their content to that same layout
 * through bodyLayout() or addLine(), so everything they add lands below the header in call order.
 */
#include "views/api_settings/settings_card.h"

#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SettingsCard::SettingsCard(const QString& icon, const QColor& iconColor, const QString& heading,
                           QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("settingsCard"));
    setStyleSheet(
        Palette::sheet(QStringLiteral("#settingsCard { background: white; border: 1px solid @border; "
                                      "border-radius: 12px; }")));
    // m_body is the frame's top-level layout, so its 24-unit margins and 12-unit spacing apply to
    // every item a subclass adds.
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(24, 24, 24, 24);
    m_body->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(Icons::pixmap(icon, iconColor, 26));
    header->addWidget(iconLabel);
    auto* title = new QLabel(heading, this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 19px; font-weight: bold; color: @text;")));
    header->addWidget(title);
    header->addStretch();
    m_body->addLayout(header);
}

QWidget* SettingsCard::addLine(const QString& text, const QString& css)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(css);
    m_body->addWidget(label);
    return label;
}
