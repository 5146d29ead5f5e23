/*
 * Lays out a 44 px square badge with a 24 px blue icon beside a column holding a bold title and a
 * smaller muted subtitle. The text column gets stretch factor 1, so it takes all spare width while
 * the badge keeps its fixed size.
 */
#include "views/messaging/tab_heading.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TabHeading::TabHeading(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* badge = new QLabel(this);
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(Icons::pixmap(icon, Palette::kBlue, 24));
    badge->setStyleSheet(Palette::sheet(QStringLiteral("background: @lightBlue; border-radius: 10px;")));
    // Top alignment keeps the badge level with the title when the text column is taller than 44
    // px.
    layout->addWidget(badge, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("tabTitle"));
    // Plain text format shows the title literally and never parses it as rich text; the subtitle
    // is set the same way.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 18px; font-weight: bold; color: @text;")));
    texts->addWidget(titleLabel);
    auto* subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setTextFormat(Qt::PlainText);
    subtitleLabel->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
    texts->addWidget(subtitleLabel);
    layout->addLayout(texts, 1);
}
