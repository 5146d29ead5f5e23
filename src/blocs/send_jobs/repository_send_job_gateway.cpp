/*
 * Forwards a send job's SMS sending and message reads to a GatewayRepository.
 */
#include "blocs/send_jobs/repository_send_job_gateway.h"

QCoro::Task<> RepositorySendJobGateway::send(qint64 deviceId, QString text, QStringList numbers)
{
    // The request runs on a local copy held in the coroutine frame, not on the member.
    const GatewayRepository repository = m_repository;
    co_await repository.sendSmsForJob(deviceId, text, numbers);
}

QCoro::Task<QList<DeviceMessage>> RepositorySendJobGateway::messages(qint64 deviceId, int page)
{
    const GatewayRepository repository = m_repository;
    co_return co_await repository.getDeviceMessages(deviceId, page);
}
