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
    m_close = close;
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

void DialogTitleBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs before the window is activated and gives the focus to its first Tab stop; controls added to the
    // dialog after the title bar are moved before the close button again each time it is shown.
    QWidget* const top = window();
    auto takesFocus = [](const QWidget* w) { return w->focusPolicy() != Qt::NoFocus && !w->focusProxy(); };
    QWidget* last = top->previousInFocusChain();
    while (last != top && !takesFocus(last))
        last = last->previousInFocusChain();
    if (last == top || last == m_close)
        return;
    // Qt leaves the order alone when the stops before the close button wrap around to the given one (here,
    // the close button is the first stop): it is first moved behind the stop that follows it.
    QWidget* next = m_close->nextInFocusChain();
    while (next != top && !takesFocus(next))
        next = next->nextInFocusChain();
    if (next != top)
        QWidget::setTabOrder(next, m_close);
    if (next != last)
        QWidget::setTabOrder(last, m_close);
}
