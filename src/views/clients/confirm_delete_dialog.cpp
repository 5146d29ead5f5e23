/*
 * Builds a small modal yes/no dialog: a title, the question as wrapped plain text, and Cancel and
 * Delete buttons mapped to reject and accept.
 */
#include "views/clients/confirm_delete_dialog.h"

#include "views/clients/clients_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_delete(new QPushButton(QStringLiteral("Delete"), this))
{
    setObjectName(QStringLiteral("confirmDeleteDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(380);
    // The selector limits the white background to the dialog itself, so child widgets keep their
    // own styling.
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(title, this);
    ClientsStyle::makeDialogTitle(heading);
    auto* question = new QLabel(text, this);
    question->setObjectName(QStringLiteral("confirmText"));
    // Plain text, so a client name containing "<" or "&" is shown literally.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setStyleSheet(QStringLiteral("font-size: 14px; color: #424242;"));

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ClientsStyle::makeTextButton(m_cancel);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    ClientsStyle::makeDangerButton(m_delete);
    // Cancel is the default button, so pressing Enter answers no; deleting needs an explicit click
    // on Delete.
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(question);
    layout->addLayout(buttons);
}
