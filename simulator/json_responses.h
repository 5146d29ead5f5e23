#pragma once

#include "sim_response.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The answer shapes of the service.
//  - envelope: 200 {"status": 1, "message"?: text, "data": value}
//  - refusal:  200 {"status": 0, "message": text} (wrong credentials, limits, ...)
//  - raw:      any JSON value as the whole body (device list, templates, ...)
//  - invalid:  422 {"message": text, "errors": {field: [messages]}}
//  - 401 / 403 / 404 / 413 / 415 / 429 with {"message": text}
class JsonResponses
{
public:
    static SimResponse ok(const QJsonValue& data, const QString& message = {});
    static SimResponse okMessage(const QString& message);
    static SimResponse refusal(const QString& message);
    static SimResponse raw(const QJsonValue& value, int status = 200);
    static SimResponse invalid(const QJsonObject& errors);
    // The same with the fields in the given order (a JSON object of Qt's sorts its keys).
    static SimResponse invalidOrdered(const QList<QPair<QString, QStringList>>& errors);
    static SimResponse invalidField(const QString& field, const QString& message);
    static SimResponse badJson();
    static SimResponse unauthorized();
    static SimResponse forbidden();
    // 403 for an account still awaiting an administrator's approval.
    static SimResponse pendingActivation();
    // The text of that refusal, also the sign-in refusal of such an account.
    static QString pendingActivationText();
    static SimResponse notFound(const QString& message = QStringLiteral("Not found."));
    static SimResponse methodNotAllowed();
    static SimResponse tooLarge();
    // 500 when the store failed to keep or read back a record it was asked to write.
    static SimResponse storeFailed();
    // Any status with {"message": text} as the body.
    static SimResponse message(int status, const QString& text);
    static SimResponse html(int status, const QByteArray& page);
    static SimResponse redirect(const QString& location);
};
