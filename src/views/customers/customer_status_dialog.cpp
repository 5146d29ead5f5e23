/*
 * Builds the confirmation dialog for the three status actions: title and question pick their text
 * from the action, and the constructor lays out the heading, the question and a Cancel/confirm
 * pair. Only the confirm button accepts; Cancel rejects. Suspend styles the confirm button as
 * danger and gives Enter to Cancel; the other actions style it dark and give it Enter.
 */
#include "views/customers/customer_status_dialog.h"

#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString CustomerStatusDialog::title(CustomerAction action)
{
    switch (action) {
    case CustomerAction::Suspend:
        return QStringLiteral("Suspend Account");
    case CustomerAction::Reactivate:
        return QStringLiteral("Reactivate Account");
    // Any action other than Suspend or Reactivate, Approve included, reads as verification.
    default:
        return QStringLiteral("Verify Customer");
    }
}

QString CustomerStatusDialog::question(CustomerAction action, const QString& customerName)
{
    switch (action) {
    case CustomerAction::Suspend:
        // The name is joined as given: for a customer named X, "Suspend X's account? They will not
        // be able to login."
        return QStringLiteral("Suspend ") + customerName +
               QStringLiteral("'s account? They will not be able to login.");
    case CustomerAction::Reactivate:
        return QStringLiteral("Reactivate ") + customerName + QStringLiteral("'s account?");
    default:
        return QStringLiteral("Approve ") + customerName + QStringLiteral("'s account?");
    }
}

CustomerStatusDialog::CustomerStatusDialog(CustomerAction action, const QString& customerName,
                                           QWidget* parent)
    : QDialog(parent), m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_confirm(new QPushButton(CustomerActions::label(action), this))
{
    setObjectName(QStringLiteral("customerStatusDialog"));
    setWindowTitle(title(action));
    setModal(true);
    // Width is held between 400 and 480 px; the wrapped question sets the height.
    setMinimumWidth(400);
    setMaximumWidth(480);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = new QLabel(title(action), this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    ButtonStyle::makeDialogTitle(heading);
    auto* text = new QLabel(question(action, customerName), this);
    text->setObjectName(QStringLiteral("confirmText"));
    // Plain text, so markup in a customer's name is shown as typed, not rendered.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @bodyText;")));

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    // The same flag picks the button style here and the Enter key's target below.
    const bool danger = action == CustomerAction::Suspend;
    if (danger)
        ButtonStyle::makeDanger(m_confirm);
    else
        ButtonStyle::makeDark(m_confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    // Enter approves or reactivates; for a suspension it keeps what is there, as a deletion does.
    DialogKeys::install(this, danger ? m_cancel : m_confirm);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addLayout(buttons);
}
