#pragma once

#include "widgets/email_compose_dialog.h"

class CustomerEmailSender;

namespace customers {

// "Send Email" to one customer: "To: " name " (" address ")", subject and plain-text message. Accepts after a
// successful send. (The clients area has a dialog of the same name.)
class SendEmailDialog : public EmailComposeDialog
{
    Q_OBJECT
public:
    SendEmailDialog(const QString& email, const QString& customerName, CustomerEmailSender* sender,
                    QWidget* parent);
};

} // namespace customers
