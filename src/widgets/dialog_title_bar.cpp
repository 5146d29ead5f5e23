#include "widgets/dialog_title_bar.h"

#include "widgets/button_style.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

DialogTitleBar::DialogTitleBar(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent)
{
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    ButtonStyle::makeDialogTitle(titleLabel);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, this);
        sub->setTextFormat(Qt::PlainText);
        sub->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
        texts->addWidget(sub);
    }

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("dialogCloseButton"));
    close->setIcon(Icons::icon(QStringLiteral("close"), Palette::kIconGrey));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setStyleSheet(
        Palette::sheet(QStringLiteral("QToolButton { border: none; padding: 6px; border-radius: 16px; } "
                                      "QToolButton:hover { background: @lightBorder; }")));
    connect(close, &QToolButton::clicked, this, &DialogTitleBar::closeRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(texts, 1);
    layout->addWidget(close, 0, Qt::AlignTop);
}
