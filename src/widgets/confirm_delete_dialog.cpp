/*
 * Builds a modal confirmation dialog with a heading, a wrapped plain-text question, and Cancel and
 * Delete buttons placed at the right. Cancel rejects and Delete accepts, so callers read the
 * answer from the dialog's result. DialogKeys makes Cancel the button that Enter presses.
 * quotedQuestion composes the usual question text for a named item.
 */
#include "widgets/confirm_delete_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString ConfirmDeleteDialog::quotedQuestion(const QString& name, const QString& consequence)
{
    // For example, the name Report and the consequence "It cannot be undone." give: Are you sure
    // you want to delete "Report"? It cannot be undone.
    QString text = QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"?");
    if (!consequence.isEmpty())
        text += u' ' + consequence;
    return text;
}

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_delete(new QPushButton(QStringLiteral("Delete"), this))
{
    setObjectName(QStringLiteral("confirmDeleteDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(400);
    setMaximumWidth(480);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(heading);
    auto* question = new QLabel(text, this);
    question->setObjectName(QStringLiteral("confirmText"));
    // Plain text keeps a name that contains markup characters from being rendered as rich text.
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    question->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @bodyText;")));

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    ButtonStyle::makeDanger(m_delete);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, &QDialog::accept);
    // Enter keeps what is there: only a deliberate click, or Tab to "Delete" and Enter or Space, deletes.
    DialogKeys::install(this, m_cancel);

    // The stretch pushes both buttons to the right edge, with Cancel before Delete.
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
