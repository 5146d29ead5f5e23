#pragma once

#include "core/http_exception.h"

// The service answered a send with an error status: the HttpException of the usual reading, with the
// status kept so a sending job can tell a refusal that will repeat (401, 403, 404, 422) from one worth
// another try (429, 5xx).
class SendRefusal : public HttpException
{
public:
    SendRefusal(int status, const QString& message) : HttpException(message), m_status(status) {}

    int status() const { return m_status; }

private:
    int m_status;
};
