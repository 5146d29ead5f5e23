#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QStringList>
#include <qcorotask.h>

class EventBus;

// The service's usual answers (ResponseRules::standard):
//  - 200, 201, 202: the body decoded as JSON; an object with "status" is an envelope: 1 gives "data" (null
//    when absent), otherwise its "message" fails as HttpException (UserLoggedOutEvent first when it says
//    "invalid token"). A body that is not JSON fails with the decoder's error.
//  - 401: UserLoggedOutEvent, HttpException("Invalid token").
//  - any other status: ErrorAlertEvent, HttpException with the "errors" lists one per line, else "message",
//    else "Request failed"; "Server error (status)" for an empty body and "Server error: " + the body (its
//    start, bounded) for a body that is not such an object.
class StandardResponse
{
public:
    static QCoro::Task<QJsonValue> read(int status, QByteArray body, QPointer<EventBus> eventBus);
    // The same, decoding on the calling thread.
    static QJsonValue readNow(int status, const QByteArray& body, EventBus* eventBus);
    // The body of a successful answer, undecoded; any other status fails as read() fails.
    static QByteArray successBody(int status, QByteArray body, EventBus* eventBus);
    // The success branch, for a body already decoded as JSON.
    static QJsonValue unwrapEnvelope(const QJsonValue& decoded, EventBus* eventBus);
    // The items of every array value of a validation "errors" object, one per line, walking the keys in
    // keyOrder (the order the service sent them) when given, else in the object's own order.
    static QString buildErrorMessage(const QJsonObject& errors, const QStringList& keyOrder = {});

private:
    [[noreturn]] static void fail(int status, const QByteArray& body, EventBus* eventBus);
};
