#pragma once

// A fresh local service with one premium account signed in: the session over its token, a root widget that
// provides the session's objects (when asked for), and the service-side steps the sending tests set up and
// read back with.
#include "gateway_session.h"

#include "core/apis.h"
#include "support/pending_requests.h"
#include "support/sim_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

#include <memory>

struct SignedInSim
{
    // False when the service did not start (its output is logged). Without a size there is no root widget
    // (tests without widgets).
    bool start(QSize rootSize = QSize())
    {
        sim = std::make_unique<SimProcess>(SimProcess::Seed::None);
        if (!sim->isRunning()) {
            qWarning().noquote() << sim->output();
            return false;
        }
        Apis::configure(sim->host(), QStringLiteral("http://"), sim->webAddress().toString());
        account = sim->createAccount(SimProcess::Premium);
        session = std::make_unique<GatewaySession>(account.token);
        if (rootSize.isValid()) {
            root = session->makeRoot(rootSize);
            new QVBoxLayout(root.get());
        }
        return true;
    }

    void stop()
    {
        endPendingRequests();
        root.reset();
        session.reset();
        sim.reset();
    }

    qint64 registerDevice(const QString& name, bool active = true) const
    {
        const qint64 id =
            sim->request("POST", "v1/gateway/devices/register", QJsonObject{{"name", name}}, account.token)
                .data()
                .toObject()
                .value("device")
                .toObject()
                .value("id")
                .toInteger();
        if (!active)
            sim->request("PATCH", QStringLiteral("v1/gateway/devices/%1/status").arg(id),
                         QJsonObject{{"isActive", false}}, account.token);
        return id;
    }

    void addClient(const QString& name, const QString& mobile) const
    {
        sim->request("POST", "clients", QJsonObject{{"name", name}, {"mobile", mobile}}, account.token);
    }

    // The newest messages of the device's log.
    QJsonArray deviceLog(qint64 device) const
    {
        return sim
            ->request("GET", QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=20").arg(device),
                      {}, account.token)
            .object()
            .value("data")
            .toArray();
    }

    std::unique_ptr<SimProcess> sim;
    SimProcess::Account account;
    std::unique_ptr<GatewaySession> session;
    std::unique_ptr<QWidget> root;
};
