/*
 * Shows a modal notice with a title, a "To:" line naming the recipient and a note that sending is
 * not available from this screen. Its only button is "Close", which rejects, so a caller waiting
 * for accepted never gets it.
 */
#include "views/clients/pending_send_dialog.h"

#include "views/clients/clients_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PendingSendDialog::PendingSendDialog(const QString& title, const QString& recipient, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("pendingSendDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(380);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(title, this);
    ClientsStyle::makeDialogTitle(heading);
    auto* to = new QLabel(QStringLiteral("To: ") + recipient, this);
    // Plain text keeps a recipient containing "<" or "&" from being read as rich text.
    to->setTextFormat(Qt::PlainText);
    to->setStyleSheet(QStringLiteral("font-size: 14px; color: #424242;"));
    auto* note = new QLabel(QStringLiteral("Sending from this screen is not available yet."), this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-size: 14px; color: #757575;"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    // As the default button, "Close" is pressed by Enter.
    close->setDefault(true);
    ClientsStyle::makeTextButton(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(to);
    layout->addWidget(note);
    layout->addLayout(buttons);
}
