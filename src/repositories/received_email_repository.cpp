#include "repositories/received_email_repository.h"

#include "core/apis.h"
#include "core/json_reader.h"
#include "core/ordered_json.h"
#include "repositories/service_client.h"

using namespace Qt::StringLiterals;

QCoro::Task<EmailPage> ReceivedEmailRepository::getEmails(std::optional<bool> isRead, QString search) const
{
    QueryParameters query;
    query.append({u"page"_s, u"1"_s});
    if (isRead)
        query.append({u"is_read"_s, *isRead ? u"true"_s : u"false"_s});
    if (!search.isEmpty())
        query.append({u"search"_s, search});
    const QJsonValue payload = co_await m_service->get(u"received-emails"_s, query);
    co_return EmailPage::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<EmailPage> ReceivedEmailRepository::getSentEmails() const
{
    QueryParameters query;
    query.append({u"page"_s, u"1"_s});
    const QJsonValue payload = co_await m_service->get(u"sent-emails"_s, query);
    co_return EmailPage::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<> ReceivedEmailRepository::markAsRead(qint64 id) const
{
    const QJsonObject empty;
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
    // The keys in the order the service documents them.
    QList<QPair<QString, QString>> members;
    members.append({u"to_email"_s, toEmail});
    if (toName)
        members.append({u"to_name"_s, *toName});
    members.append({u"subject"_s, subject});
    members.append({u"body_text"_s, bodyText});
    const QByteArray json = OrderedJson::textObject(members);
    co_await m_service->send("POST", u"sent-emails"_s, json, ResponseRules::standard());
}
