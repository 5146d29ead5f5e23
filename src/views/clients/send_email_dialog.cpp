/*
 * Sets up the shared email compose dialog for one client. The header line reads "To: " + name + "
 * (" + email + ")", the third argument is empty, and sending goes through the given sender.
 */
#include "views/clients/send_email_dialog.h"

#include "blocs/clients/client_email_sender.h"

SendEmailDialog::SendEmailDialog(const QString& email, const QString& clientName, ClientEmailSender* sender,
                                 QWidget* parent)
    : EmailComposeDialog(QStringLiteral("Send Email"),
                         QStringLiteral("To: ") + clientName + QStringLiteral(" (") + email + u')', QString(),
                         sender, parent, clientName)
{
    setObjectName(QStringLiteral("sendEmailDialog"));
}
