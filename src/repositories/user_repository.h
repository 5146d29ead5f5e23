#pragma once

#include "core/json_body.h"
#include "models/user.h"

#include <QList>
#include <QString>
#include <qcorotask.h>

class ServiceClient;

// The service's user administration (administrators only); every request through the session's service
// client.
class UserRepository
{
public:
    explicit UserRepository(ServiceClient& service) : m_service(service) {}

    // Every account of the service, in the service's order.
    QCoro::Task<QList<User>> getUsers();
    // Approves a pending account.
    QCoro::Task<> verifyUser(qint64 userId);
    QCoro::Task<> suspendUser(qint64 userId);
    QCoro::Task<> reactivateUser(qint64 userId);
    // The customer's e-mail sending tenant and configuration set.
    QCoro::Task<> updateAwsConfig(qint64 userId, QString tenantName, QString configurationSet);
    QCoro::Task<> sendEmail(qint64 userId, QString subject, QString body);

private:
    QCoro::Task<> patchAction(qint64 userId, QString action, JsonBody body);

    ServiceClient& m_service;
};
