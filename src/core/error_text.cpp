#include "core/error_text.h"

#include "repositories/http_exception.h"

QString errorText(const std::exception& error)
{
    if (auto* http = dynamic_cast<const HttpException*>(&error))
        return http->message();
    return QString::fromUtf8(error.what());
}

QString errorText(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
