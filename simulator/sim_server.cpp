/*
 * Handles each request the HTTP server receives. handleRequest copies it into a SimRequest,
 * answers 413 for oversized bodies, and takes a test fault for non-control paths. It then either
 * builds the faulty answer itself or calls dispatch, which routes, authorizes and runs the
 * handler. deliver writes the answer now, later, truncated, trickled, cut off or never, depending
 * on the fault kind. The router, fault injector, token store and account store are held by
 * reference and must outlive the server.
 */
#include "sim_server.h"

#include "account_store.h"
#include "control_guard.h"
#include "fault_injector.h"
#include "json_responses.h"
#include "response_writer.h"
#include "sim_logging.h"
#include "token_store.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

namespace {

// The HTML body sent for the html500 fault, in place of the usual JSON.
const QByteArray kErrorPage = "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n"
                              "<body><h1>Internal Server Error</h1><p>The server encountered an unexpected "
                              "condition.</p></body></html>\n";

// Control endpoints are exempt from faults and get JSON 404s instead of the HTML page.
bool isControlPath(const QString& path)
{
    return path.startsWith(QLatin1String("/__control"));
}

} // namespace

SimServer::SimServer(SimRouter& router, FaultInjector& faults, TokenStore& tokens, AccountStore& accounts,
                     qint64 maxBodyBytes, QObject* parent)
    : QAbstractHttpServer(parent), m_router(router), m_faults(faults), m_tokens(tokens), m_accounts(accounts),
      m_maxBodyBytes(maxBodyBytes)
{
}

void SimServer::setFallback(Fallback fallback)
{
    m_fallback = std::move(fallback);
}

bool SimServer::handleRequest(const QHttpServerRequest& httpRequest, QTcpSocket* socket)
{
    SimRequest request = SimRequest::fromHttp(httpRequest);
    // Only an explicit "Connection: close" ends the connection after the answer; any other request
    // keeps it open.
    const bool closeAfter = request.header("connection").toLower() == "close";

    // Checked before faults and routing, so an oversized request never reaches a handler; the
    // connection is closed after the 413.
    if (request.body.size() > m_maxBodyBytes) {
        qCInfo(lcSim) << request.method << request.path << "-> 413";
        deliver(socket, JsonResponses::tooLarge(), std::nullopt, 0, true);
        return true;
    }

    std::optional<FaultInjector::Fault> fault;
    // Faults never apply to /__control paths, so the control routes stay reachable while a fault
    // is active.
    if (!isControlPath(request.path))
        fault = m_faults.take(request.method, request.path);

    SimResponse response;
    // These three kinds replace the answer without calling dispatch, so the handler and its side
    // effects never run. Every other kind (slow, truncated, trickle, drop_after, hang) dispatches
    // normally and changes only how the answer is delivered.
    if (fault && fault->kind == QLatin1String("html500")) {
        response = JsonResponses::html(500, kErrorPage);
    } else if (fault && fault->kind == QLatin1String("empty503")) {
        response.status = 503;
        // No content type and an empty body: the head then has no Content-Type line and says
        // Content-Length: 0.
        response.contentType.clear();
    } else if (fault && fault->kind == QLatin1String("unauthorized")) {
        response = JsonResponses::unauthorized();
    } else {
        response = dispatch(request);
    }
    // Logs method, path, status and fault kind only, never headers or body.
    qCInfo(lcSim) << request.method << request.path << "->" << response.status
                  << (fault ? fault->kind : QString());
    deliver(socket, response, fault ? std::optional<QString>(fault->kind) : std::nullopt,
            fault ? fault->delayMs : 0, closeAfter);
    return true;
}

void SimServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    ResponseWriter::send(socket, JsonResponses::notFound(), false);
}

void SimServer::deliver(QTcpSocket* socket, SimResponse response, const std::optional<QString>& faultKind,
                        int delayMs, bool closeAfter)
{
    // Kinds that only replace the content are written normally, after the fault's delay if it has
    // one. A kind not named anywhere in this chain writes nothing at all.
    if (!faultKind || faultKind == QLatin1String("html500") || faultKind == QLatin1String("empty503") ||
        faultKind == QLatin1String("unauthorized")) {
        if (delayMs > 0)
            ResponseWriter::sendAfter(socket, response, delayMs, closeAfter);
        else
            ResponseWriter::send(socket, response, closeAfter);
    } else if (faultKind == QLatin1String("slow")) {
        ResponseWriter::sendAfter(socket, response, delayMs, closeAfter);
    } else if (faultKind == QLatin1String("truncated")) {
        response.status = 200;
        // Keeps half the body, at least one byte, and forces status 200. A 101-byte body becomes
        // 50 bytes and Content-Length says 50, so the HTTP message is complete but its JSON is cut
        // off. An empty body stays empty.
        response.body.truncate(qMax<qsizetype>(1, response.body.size() / 2));
        ResponseWriter::send(socket, response, closeAfter);
    } else if (faultKind == QLatin1String("trickle")) {
        ResponseWriter::trickle(socket, response, delayMs);
    } else if (faultKind == QLatin1String("drop_after")) {
        // The head promises the body, then the connection ends: the client is reading an
        // answer when it goes, so it cannot quietly send the request again.
        socket->write(response.head(true));
        socket->disconnectFromHost();
    }
    // "hang": never answer; the connection stays open until the client gives up.
}

// Returns the refusal to send, or nullopt to let the handler run. On success for token routes, it
// also fills request.userId and request.user for the handler.
std::optional<SimResponse> SimServer::authorize(SimRequest& request, SimRouter::Access access)
{
    switch (access) {
    case SimRouter::Access::Public:
        return std::nullopt;
    case SimRouter::Access::Loopback:
        // Non-loopback callers get 404, not 403, so control routes look absent from the network;
        // for loopback callers the answer is whatever ControlGuard::refusal returns.
        if (!request.remoteAddress.isLoopback())
            return JsonResponses::notFound();
        return ControlGuard::refusal(request);
    case SimRouter::Access::Session:
    case SimRouter::Access::User:
    case SimRouter::Access::Admin: {
        // An unknown token, a missing account and a suspended account all get the same 401.
        const auto userId = m_tokens.resolve(request.bearerToken());
        if (!userId)
            return JsonResponses::unauthorized();
        const auto user = m_accounts.byId(*userId);
        if (!user || user->value(QStringLiteral("is_suspended")).toLongLong() != 0)
            return JsonResponses::unauthorized();
        request.userId = *userId;
        request.user = *user;
        // A sign-up gives a token at once; until an administrator approves the account it
        // may only sign out or delete itself.
        if (access != SimRouter::Access::Session &&
            user->value(QStringLiteral("is_verified")).toLongLong() == 0)
            return JsonResponses::pendingActivation();
        // Runs after the approval check, so a non-admin whose account awaits approval gets the
        // pending answer rather than 403.
        if (access == SimRouter::Access::Admin && !request.isAdmin())
            return JsonResponses::forbidden();
        return std::nullopt;
    }
    }
    // Reached only with an Access value outside the enum's cases.
    return std::nullopt;
}

SimResponse SimServer::dispatch(SimRequest& request)
{
    const SimRouter::Match match = m_router.match(request.method, request.path);
    if (!match.route) {
        // The fallback runs before the 405 check, so a GET it answers wins even on a path known
        // for other methods; when it returns nullopt, the normal not-found handling follows.
        if (request.method == "GET" && m_fallback) {
            if (auto response = m_fallback(request))
                return *response;
        }
        // For example, DELETE on a path registered only for GET gives 405.
        if (match.pathKnown)
            return JsonResponses::methodNotAllowed();
        // API and control paths get JSON 404s; any other path gets a small HTML page.
        if (request.path.startsWith(QLatin1String("/api/")) || isControlPath(request.path))
            return JsonResponses::notFound();
        return JsonResponses::html(404,
                                   "<!DOCTYPE html>\n<html><body><h1>404 Not Found</h1></body></html>\n");
    }
    // Authorization happens only after a route is chosen, so a path without a route gets 404 or
    // 405 without its token being checked.
    if (auto refusal = authorize(request, match.route->access))
        return *refusal;
    request.params = match.params;
    return match.route->handler(request);
}
