#include "blocs/customers/customer_email_sender.h"

QCoro::Task<> CustomerEmailSender::deliver(QString subject, QString body)
{
    // A copy in this frame: the request never reaches into the sender once it is under way.
    UserRepository repository = m_repository;
    const qint64 userId = m_userId;
    co_await repository.sendEmail(userId, std::move(subject), std::move(body));
}
