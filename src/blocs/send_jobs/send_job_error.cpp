/*
 * Sorts a failed send's exception into the kind the runner acts on. Refusals go by their HTTP
 * status; time-outs, plain errors and broken JSON count as no answer; anything else is taken as a
 * refusal.
 */
#include "blocs/send_jobs/send_job_error.h"

#include "core/app_error.h"
#include "core/error_text.h"
#include "repositories/send_refusal.h"

SendJobError SendJobError::classify(std::exception_ptr error)
{
    const QString text = errorText(error);
    try {
        std::rethrow_exception(error);
    } catch (const SendRefusal& refusal) {
        const int status = refusal.status();
        // 429 and any 5xx mean the service answered without sending; any other status, such as
        // 401, is taken to repeat.
        if (status == 429 || status >= 500)
            return {Kind::Transient, refusal.message()};
        return {Kind::Refused, refusal.message()};
    } catch (const TimeoutError&) {
        return {Kind::NoAnswer, text};
    } catch (const PlainError&) {
        return {Kind::NoAnswer, text};
    } catch (const JsonDecodeError&) {
        return {Kind::NoAnswer, text};
    } catch (...) {
        return {Kind::Refused, text};
    }
}
