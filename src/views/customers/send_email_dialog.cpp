/*
 * Sets up the shared e-mail compose dialog for one customer, with the title, a "To:" line built
 * from name and address, the sender and the customer's name, and gives it its own object name.
 */
#include "views/customers/send_email_dialog.h"

#include "blocs/customers/customer_email_sender.h"

namespace customers {

SendEmailDialog::SendEmailDialog(const QString& email, const QString& customerName,
                                 CustomerEmailSender* sender, QWidget* parent)
    : EmailComposeDialog(QStringLiteral("Send Email"),
                         QStringLiteral("To: ") + customerName + QStringLiteral(" (") + email + u')',
                         QString(), sender, parent, customerName)
{
    setObjectName(QStringLiteral("customerEmailDialog"));
}

} // namespace customers
