#include "models/email_page.h"

#include "core/json_reader.h"
#include "core/json_type_error.h"

using namespace Qt::StringLiterals;

EmailPage EmailPage::fromJson(const QJsonObject& json)
{
    EmailPage page;
    const QJsonValue data = json.value("data"_L1);
    if (!data.isArray())
        throw JsonTypeError(u"data"_s, u"array"_s,
                            data.isUndefined() ? u"missing"_s : JsonReader::typeName(data.type()));
    page.emails = JsonReader::readList<ReceivedEmail>(data.toArray(), u"data"_s);
    page.currentPage = JsonReader::requiredInt(json, "current_page"_L1);
    page.lastPage = JsonReader::requiredInt(json, "last_page"_L1);
    page.total = JsonReader::requiredInt(json, "total"_L1);
    return page;
}
