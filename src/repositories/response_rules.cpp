#include "repositories/response_rules.h"

#include "core/app_error.h"
#include "core/event_bus.h"
#include "repositories/json_payload_decoder.h"
#include "repositories/standard_response.h"

namespace {
// The gateway's device list and message pages are read this way: the status is not looked at, so an error
// answer (a 401 included) fails as a decoding or type error of the caller's read, and is neither a sign-out
// (UserLoggedOutEvent) nor an ErrorAlertEvent.
QCoro::Task<QJsonValue> readRawBody(int, QByteArray body, QPointer<EventBus>, ResponseRules)
{
    co_return co_await JsonPayloadDecoder::decode(std::move(body));
}

QCoro::Task<QJsonValue> readStandard(int status, QByteArray body, QPointer<EventBus> eventBus, ResponseRules)
{
    co_return co_await StandardResponse::read(status, std::move(body), std::move(eventBus));
}

QByteArray rawBodyBytes(int, QByteArray body, EventBus*, const ResponseRules&)
{
    return body;
}

QByteArray standardBody(int status, QByteArray body, EventBus* eventBus, const ResponseRules&)
{
    return StandardResponse::successBody(status, std::move(body), eventBus);
}

// The status check and the success event of readExactStatus.
void checkExactStatus(int status, EventBus* eventBus, const ResponseRules& rules)
{
    if (status != rules.expectedStatus)
        throw PlainError(rules.failureMessage);
    if (!rules.successEvent.isEmpty() && eventBus)
        eventBus->fireText(rules.successEvent);
}

QByteArray exactStatusBody(int status, QByteArray body, EventBus* eventBus, const ResponseRules& rules)
{
    checkExactStatus(status, eventBus, rules);
    return body;
}

QCoro::Task<QJsonValue> readExactStatus(int status, QByteArray body, QPointer<EventBus> eventBus,
                                        ResponseRules rules)
{
    checkExactStatus(status, eventBus, rules);
    if (!rules.decodeSuccessBody)
        co_return QJsonValue();
    co_return co_await JsonPayloadDecoder::decode(std::move(body));
}
} // namespace

ResponseRules ResponseRules::standard()
{
    ResponseRules rules;
    rules.read = &readStandard;
    rules.readBody = &standardBody;
    return rules;
}

ResponseRules ResponseRules::rawBody()
{
    ResponseRules rules;
    rules.read = &readRawBody;
    rules.readBody = &rawBodyBytes;
    return rules;
}

ResponseRules ResponseRules::exactStatus(int status, QString failureMessage, QString successEvent,
                                         bool decodeBody)
{
    ResponseRules rules;
    rules.read = &readExactStatus;
    rules.readBody = &exactStatusBody;
    rules.transportFailures = TransportFailures::AsTheirOwnError;
    rules.expectedStatus = status;
    rules.failureMessage = std::move(failureMessage);
    rules.successEvent = std::move(successEvent);
    rules.decodeSuccessBody = decodeBody;
    return rules;
}

ResponseRules ResponseRules::withMaxBytes(qint64 bytes) const
{
    ResponseRules rules = *this;
    rules.maxBytes = bytes;
    return rules;
}
