/*
 * Builds the modal placeholder dialog in one constructor: a title bar with the recipient line, a
 * wrapped note, and a right-aligned "Close" button. Nothing in the dialog calls accept, so every
 * way out ends in reject.
 */
#include "widgets/send_placeholder_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_title_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SendPlaceholderDialog::SendPlaceholderDialog(const QString& title, const QString& recipient,
                                             const QString& note, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("sendPlaceholderDialog"));
    setWindowTitle(title);
    setModal(true);
    // The width stays between 420 and 500 pixels; the wrapped note takes its height from that
    // width.
    setMinimumWidth(420);
    setMaximumWidth(500);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new DialogTitleBar(title, recipient, this);
    // The title bar's close control rejects the dialog, just as "Close" does.
    connect(heading, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    auto* text = new QLabel(note, this);
    text->setObjectName(QStringLiteral("placeholderNote"));
    // Plain text, so a note holding markup-like characters is shown exactly as given.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @mutedText;")));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    ButtonStyle::makeText(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Registers "Close" with the shared key handling, passing it as the dialog's button.
    DialogKeys::install(this, close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addLayout(buttons);
}
