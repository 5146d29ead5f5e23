/*
 * Builds a dialog header with a bold title, an optional grey subtitle and a round close button on
 * the right. The bar does not close anything itself: a click emits closeRequested for the dialog
 * that owns it.
 */
#include "views/gateway/dialog_title_bar.h"

#include "views/gateway/gateway_icons.h"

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
    titleLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #212121;"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(titleLabel);
    // An empty subtitle adds no label, so the bar shrinks to the title's height.
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, this);
        sub->setTextFormat(Qt::PlainText);
        sub->setStyleSheet(QStringLiteral("font-size: 13px; color: #757575;"));
        texts->addWidget(sub);
    }

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("dialogCloseButton"));
    close->setIcon(GatewayIcons::icon(GatewayIcons::Kind::Close, QColor(0x61, 0x61, 0x61)));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px; border-radius: 16px; } "
                                        "QToolButton:hover { background: #EEEEEE; }"));
    // Forwarding the click lets the owning dialog choose between reject, close or its own
    // clean-up.
    connect(close, &QToolButton::clicked, this, &DialogTitleBar::closeRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(texts, 1);
    // Stretch 1 gives the text all the spare width. AlignTop keeps the button level with the title
    // when a subtitle adds height.
    layout->addWidget(close, 0, Qt::AlignTop);
}
