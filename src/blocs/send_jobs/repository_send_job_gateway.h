#pragma once

#include "blocs/send_jobs/send_job_gateway.h"
#include "repositories/gateway_repository.h"

// The sending job's way to the service: the gateway repository.
class RepositorySendJobGateway : public SendJobGateway
{
public:
    explicit RepositorySendJobGateway(GatewayRepository repository) : m_repository(repository) {}
    QCoro::Task<> send(qint64 deviceId, QString text, QStringList numbers) override;
    QCoro::Task<QList<DeviceMessage>> messages(qint64 deviceId, int page) override;

private:
    GatewayRepository m_repository;
};
