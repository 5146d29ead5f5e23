#include "blocs/clients/client_email_sender.h"

#include "repositories/client_repository.h"

QCoro::Task<> ClientEmailSender::deliver(QString subject, QString body)
{
    // The repository outlives every sender (it belongs to the session), so nothing here touches this
    // after the request is under way.
    return m_repository.sendEmail(m_clientId, std::move(subject), std::move(body));
}
