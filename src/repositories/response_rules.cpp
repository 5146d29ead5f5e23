#include "repositories/response_rules.h"

#include "repositories/json_payload_decoder.h"
#include "repositories/standard_response.h"

namespace {
// The gateway's device list and message pages are read this way: the status is not looked at, so an error
// answer (a 401 included) fails as a decoding or type error of the caller's read, and is neither a sign-out
// (UserLoggedOutEvent) nor an ErrorAlertEvent.
QCoro::Task<QJsonValue> readRawBody(int, QByteArray body, QPointer<EventBus>)
{
    co_return co_await JsonPayloadDecoder::decode(std::move(body));
}
} // namespace

ResponseRules ResponseRules::standard()
{
    return ResponseRules{&StandardResponse::read, TransportFailures::AsServiceError};
}

ResponseRules ResponseRules::rawBody()
{
    return ResponseRules{&readRawBody, TransportFailures::AsServiceError};
}
