#pragma once

#include "sim_request.h"
#include "sim_response.h"
#include "sim_router.h"

#include <QAbstractHttpServer>
#include <functional>
#include <optional>

class AccountStore;
class FaultInjector;
class TokenStore;

// The HTTP front of the simulator: copies each request, refuses bodies over the size
// limit with 413, applies a test fault when one is switched on, authenticates by
// bearer token, routes, and writes the answer (possibly later) through ResponseWriter.
class SimServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    using Fallback = std::function<std::optional<SimResponse>(const SimRequest&)>;

    SimServer(SimRouter& router, FaultInjector& faults, TokenStore& tokens, AccountStore& accounts,
              qint64 maxBodyBytes, QObject* parent = nullptr);

    // Consulted for GET requests that no route matches (short links under the API base).
    void setFallback(Fallback fallback);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    SimResponse dispatch(SimRequest& request);
    std::optional<SimResponse> authorize(SimRequest& request, SimRouter::Access access);
    void deliver(QTcpSocket* socket, SimResponse response, const std::optional<QString>& faultKind,
                 int delayMs, bool closeAfter);

    SimRouter& m_router;
    FaultInjector& m_faults;
    TokenStore& m_tokens;
    AccountStore& m_accounts;
    qint64 m_maxBodyBytes;
    Fallback m_fallback;
};
