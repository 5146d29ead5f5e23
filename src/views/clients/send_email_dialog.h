#pragma once

#include "widgets/email_compose_dialog.h"

class ClientEmailSender;

// "Send Email" to one client: "To: " name " (" address ")", subject and message. Accepts after a
// successful send.
class SendEmailDialog : public EmailComposeDialog
{
    Q_OBJECT
public:
    SendEmailDialog(const QString& email, const QString& clientName, ClientEmailSender* sender,
                    QWidget* parent);
};
