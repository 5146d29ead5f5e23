#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <qcorotask.h>

#include <chrono>
#include <optional>

// One HTTP exchange, the only place where requests leave the application: sends a request and waits for
// the complete answer, bounded by a deadline and the request's size cap. Refuses, before connecting, what
// ServiceAddress::requireSafe refuses (unknown schemes, plain http to another machine).
class HttpTransfer
{
public:
    enum class Outcome
    {
        Answered,
        TimedOut,
        TooLarge,
        TransportError
    };

    // One part of a multipart/form-data body: a text field, or a file (content type
    // application/octet-stream) when fileName is given.
    struct FormPart
    {
        QString name;
        std::optional<QString> fileName;
        QByteArray body;
    };

    struct Request
    {
        QByteArray method;
        QUrl url;
        QList<QPair<QByteArray, QByteArray>> headers;
        std::optional<QByteArray> body;      // JSON or other bytes; none: no body
        std::optional<QList<FormPart>> form; // given: a multipart/form-data body instead
        std::chrono::milliseconds timeout{};
        // The largest answer body taken. The transfer ends (TooLarge) as soon as the announced length or
        // the bytes received pass it.
        qint64 maxBytes = 0;
    };

    struct Result
    {
        Outcome outcome = Outcome::Answered;
        int status = 0;
        QByteArray body;
        QString error; // the transport's text, for TransportError
    };

    // Throws HttpException when the address is refused; every other failure is an outcome.
    static QCoro::Task<Result> send(Request request);

    // Ends every request of the calling thread still waiting for its answer: each one's waiting side resumes
    // (on the event loop) with a TransportError. Returns how many were ended.
    static int abortAll();

    // Forgets what the calling thread's network access manager kept from earlier exchanges: its cookies, its
    // cache of authentication data and open connections, and its HTTP cache if it has one. For sign-out.
    static void clearSessionState();
};
