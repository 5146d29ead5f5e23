#pragma once

#include "sim_response.h"

class QTcpSocket;

// Writes answers straight to the client's socket. Delayed and trickled answers are
// scheduled with the socket as the timer's context and re-checked through a QPointer,
// so nothing is ever written to a client that has gone (its socket is deleted by the
// HTTP server when the peer disconnects).
class ResponseWriter
{
public:
    static void send(QTcpSocket* socket, const SimResponse& response, bool closeAfter);
    static void sendAfter(QTcpSocket* socket, const SimResponse& response, int delayMs, bool closeAfter);
    static void trickle(QTcpSocket* socket, const SimResponse& response, int intervalMs);
};
