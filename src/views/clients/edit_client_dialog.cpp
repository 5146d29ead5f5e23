/*
 * Builds the Edit Client dialog around a ClientForm filled from the given client, with a date
 * picker that starts at the client's stored date of birth. Update accepts only when the form
 * reports its required fields as filled; otherwise a message appears and the dialog stays open.
 * Every path that rejects (Cancel, Escape, closing the window) goes through reject(), which asks
 * DiscardChangesGuard first.
 */
#include "views/clients/edit_client_dialog.h"

#include "views/clients/client_form.h"
#include "views/clients/clients_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EditClientDialog::EditClientDialog(const Client& client, QWidget* parent)
    : QDialog(parent), m_form(new ClientForm(this)), m_update(new QPushButton(QStringLiteral("Update"), this))
{
    setObjectName(QStringLiteral("editClientDialog"));
    setWindowTitle(QStringLiteral("Edit Client"));
    setModal(true);
    setFixedWidth(kWidth);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    m_form->fill(client);
    // Always the date the dialog was opened with, even after another date was picked.
    m_form->setPickerStart(pickerStartFor(client));

    auto* title = new QLabel(QStringLiteral("Edit Client"), this);
    ClientsStyle::makeDialogTitle(title);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ClientsStyle::makeTextButton(cancel);
    m_update->setObjectName(QStringLiteral("updateButton"));
    ClientsStyle::makeDarkButton(m_update);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_update, &QPushButton::clicked, this, &EditClientDialog::handleUpdate);
    DialogKeys::install(this, m_update);
    DiscardChangesGuard::install(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_update);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(m_form);
    layout->addLayout(buttons);
}

QDate EditClientDialog::pickerStartFor(const Client& client)
{
    if (client.dob) {
        // Only the first ten characters are parsed, so "1990-05-01T00:00:00" reads as 1990-05-01;
        // anything that does not parse falls through to today.
        const QDate date = QDate::fromString(client.dob->left(10), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            return date;
    }
    return QDate::currentDate();
}

ClientDetails EditClientDialog::values() const
{
    return m_form->values();
}

void EditClientDialog::handleUpdate()
{
    if (!m_form->hasRequiredFields()) {
        // The message is shown on the parent when there is one, so it appears in the window's
        // message bar; the dialog stays open for correction.
        MessageBar::show(parentWidget() ? parentWidget() : this,
                         QStringLiteral("Please enter name and mobile"));
        return;
    }
    accept();
}

void EditClientDialog::reject()
{
    // Escape, Cancel and the window's close button all reach reject(), so each of them is checked
    // by the guard.
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
