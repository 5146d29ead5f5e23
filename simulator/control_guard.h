#pragma once

#include "sim_request.h"
#include "sim_response.h"

#include <QByteArray>
#include <optional>

// The checks a test-control request passes besides coming from a loopback address.
// A web page in a local browser can send a text/plain POST to any port, and with DNS
// rebinding it reaches 127.0.0.1 under a name of its own; so a control request must
// name a loopback Host (403 otherwise) and carry a JSON content type (415 otherwise),
// which no page can send to another origin without a preflight the simulator never
// grants.
class ControlGuard
{
public:
    static std::optional<SimResponse> refusal(const SimRequest& request);

    // "127.0.0.1", "[::1]" or "localhost", each optionally followed by ":port".
    static bool isLoopbackHost(const QByteArray& host);
    // "application/json", parameters such as "; charset=utf-8" allowed.
    static bool isJsonContentType(const QByteArray& contentType);
};
