#include "repositories/received_email_repository.h"

#include "core/apis.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "repositories/record_answer.h"
#include "repositories/service_client.h"

using namespace Qt::StringLiterals;

namespace {
// A page of e-mails carries each e-mail's whole text and HTML bodies.
ResponseRules emailPage()
{
    return ResponseRules::standard().withMaxBytes(ResponseRules::kDocumentBytes);
}

// The general way of reading a page, for answers the direct path leaves to it.
EmailPage pageOf(const QJsonValue& payload)
{
    return EmailPage::fromJson(JsonReader::requireObject(payload));
}
} // namespace

QCoro::Task<EmailPage> ReceivedEmailRepository::getEmails(std::optional<bool> isRead, QString search) const
{
    QueryParameters query;
    query.append({u"page"_s, u"1"_s});
    if (isRead)
        query.append({u"is_read"_s, *isRead ? u"true"_s : u"false"_s});
    if (!search.isEmpty())
        query.append({u"search"_s, search});
    const ResponseRules rules = emailPage();
    EventBus* const eventBus = &m_service->eventBus(); // the repository may go first
    QByteArray body = co_await m_service->getBody(u"received-emails"_s, query, rules);
    co_return co_await RecordAnswer::read<EmailPage>(std::move(body), eventBus, &pageOf);
}

QCoro::Task<EmailPage> ReceivedEmailRepository::getSentEmails() const
{
    QueryParameters query;
    query.append({u"page"_s, u"1"_s});
    const ResponseRules rules = emailPage();
    EventBus* const eventBus = &m_service->eventBus(); // the repository may go first
    QByteArray body = co_await m_service->getBody(u"sent-emails"_s, query, rules);
    co_return co_await RecordAnswer::read<EmailPage>(std::move(body), eventBus, &pageOf);
}

QCoro::Task<> ReceivedEmailRepository::markAsRead(qint64 id) const
{
    const JsonBody empty = JsonBody::object();
    co_await m_service->patch(Apis::markEmailAsRead(id), empty);
}

QCoro::Task<> ReceivedEmailRepository::deleteEmail(qint64 id) const
{
    co_await m_service->deleteRequest(Apis::receivedEmail(id));
}

QCoro::Task<> ReceivedEmailRepository::deleteSentEmail(qint64 id) const
{
    co_await m_service->deleteRequest(Apis::sentEmail(id));
}

QCoro::Task<> ReceivedEmailRepository::sendEmail(QString toEmail, std::optional<QString> toName,
                                                 QString subject, QString bodyText) const
{
    // The keys in the order the service documents them; "to_name" only when given.
    JsonBody body = JsonBody::object({{u"to_email"_s, toEmail}});
    body.insertIfGiven(u"to_name"_s, toName);
    body.insert(u"subject"_s, subject);
    body.insert(u"body_text"_s, bodyText);
    co_await m_service->post(u"sent-emails"_s, body);
}
