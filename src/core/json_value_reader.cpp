#include "core/json_value_reader.h"

#include "core/iso_date_time.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <cstring>
#include <variant>

using namespace Qt::StringLiterals;
using simdjson::ondemand::json_type;

namespace {

constexpr const char* kInteger = "integer";
constexpr const char* kText = "text";
constexpr const char* kBoolean = "boolean";
constexpr const char* kDateTime = "date-time";

[[noreturn]] void fail(QLatin1StringView key, const char* expected, const QString& actual)
{
    throw JsonTypeError(QString(key), QString::fromLatin1(expected), actual);
}

// A value of another type than the field's: read through first, so that a malformed one ("tru", "[nul]")
// refuses the whole text as it did when everything was decoded before any field was judged.
[[noreturn]] void failType(JsonValueReader::Value& value, json_type type, QLatin1StringView key,
                           const char* expected)
{
    JsonValueReader::skip(value);
    fail(key, expected, JsonValueReader::typeName(type));
}

// Fails a required field that is null; tells whether an optional one is. Only a whole "null" is one.
bool checkNull(JsonValueReader::Value& value, json_type type, QLatin1StringView key, const char* expected,
               JsonReader::Presence presence)
{
    if (type != json_type::null)
        return false;
    if (presence == JsonReader::Presence::Required)
        failType(value, type, key, expected);
    JsonValueReader::skip(value);
    return true;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Four hex digits at `p` (the parser has checked that the token is whole); -1 when they are not.
int hexQuad(const char* p, const char* end)
{
    if (end - p < 4)
        return -1;
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// The text between the quotes with its escapes resolved, as Qt's reader resolves them: a high surrogate
// not followed by a low one, and a lone low one, are kept as they are.
QString unescape(std::string_view content)
{
    QString out;
    out.reserve(qsizetype(content.size()));
    const char* p = content.data();
    const char* const end = p + content.size();
    while (p < end) {
        const char* run = p;
        while (p < end && *p != '\\')
            ++p;
        if (p > run)
            out.append(QString::fromUtf8(run, p - run));
        if (p == end)
            break;
        if (end - p < 2)
            throw JsonSyntaxFault{simdjson::STRING_ERROR};
        const char escape = p[1];
        p += 2;
        switch (escape) {
        case '"':
            out.append(u'"');
            break;
        case '\\':
            out.append(u'\\');
            break;
        case '/':
            out.append(u'/');
            break;
        case 'b':
            out.append(u'\b');
            break;
        case 'f':
            out.append(u'\f');
            break;
        case 'n':
            out.append(u'\n');
            break;
        case 'r':
            out.append(u'\r');
            break;
        case 't':
            out.append(u'\t');
            break;
        case 'u': {
            const int code = hexQuad(p, end);
            if (code < 0)
                throw JsonSyntaxFault{simdjson::STRING_ERROR};
            p += 4;
            if (QChar::isHighSurrogate(char32_t(code))) {
                const int low = (end - p >= 6 && p[0] == '\\' && p[1] == 'u') ? hexQuad(p + 2, end) : -1;
                if (low >= 0 && QChar::isLowSurrogate(char32_t(low))) {
                    out.append(QChar(char16_t(code)));
                    out.append(QChar(char16_t(low)));
                    p += 6;
                } else {
                    out.append(QChar(char16_t(code)));
                }
            } else {
                out.append(QChar(char16_t(code)));
            }
            break;
        }
        default:
            throw JsonSyntaxFault{simdjson::STRING_ERROR};
        }
    }
    return out;
}

// The content of a string token between its quotes.
std::string_view stringContent(std::string_view token)
{
    while (!token.empty() && isSpace(token.back()))
        token.remove_suffix(1);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        throw JsonSyntaxFault{simdjson::STRING_ERROR};
    return token.substr(1, token.size() - 2);
}

// A number token the parser leaves unread because it is an integer beyond 64 bits: read as a double, as
// Qt's reader reads it. Anything else it refused stays refused.
double bigInteger(std::string_view token)
{
    while (!token.empty() && isSpace(token.back()))
        token.remove_suffix(1);
    const size_t digits = !token.empty() && token.front() == '-' ? 1 : 0;
    bool plain = token.size() > digits && token[digits] != '0';
    for (size_t i = digits; plain && i < token.size(); ++i)
        plain = token[i] >= '0' && token[i] <= '9';
    double value = 0;
    if (!plain || std::from_chars(token.data(), token.data() + token.size(), value).ec != std::errc())
        throw JsonSyntaxFault{simdjson::NUMBER_ERROR};
    return value;
}

// The number at `value`: an integer within 64 bits, or else a double.
std::variant<qint64, double> numberOf(JsonValueReader::Value& value)
{
    simdjson::ondemand::number number;
    if (const auto error = value.get_number().get(number); error != simdjson::SUCCESS) {
        if (error != simdjson::NUMBER_ERROR && error != simdjson::NUMBER_OUT_OF_RANGE)
            throw JsonSyntaxFault{error};
        return bigInteger(value.raw_json_token());
    }
    if (number.is_int64())
        return qint64(number.get_int64());
    return number.as_double();
}

qint64 truncated(double value, QLatin1StringView key)
{
    const double whole = std::trunc(value);
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
        fail(key, kInteger, u"a number out of range"_s);
    return qint64(whole);
}

constexpr quint64 kEveryByte = 0x0101010101010101ull;
constexpr quint64 kHighBits = 0x8080808080808080ull;

// Whether the bytes hold neither a backslash nor a byte above ASCII, eight at a time.
bool isPlainAscii(const char* p, size_t size)
{
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word = 0;
        std::memcpy(&word, p + i, 8);
        const quint64 backslashes = word ^ (kEveryByte * '\\');
        if (((backslashes - kEveryByte) & ~backslashes & kHighBits) != 0 || (word & kHighBits) != 0)
            return false;
    }
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80 || c == '\\')
            return false;
    }
    return true;
}

// The text between the quotes: pure ASCII without escapes by the cheapest conversion.
QString textOfContent(std::string_view content)
{
    const auto size = qsizetype(content.size());
    if (isPlainAscii(content.data(), content.size()))
        return QString::fromLatin1(content.data(), size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    for (size_t i = 0; i < content.size(); ++i) {
        if (bytes[i] == '\\')
            return unescape(content);
    }
    return QString::fromUtf8(content.data(), size);
}

// Moves past a string whose text was taken from its raw token (which leaves it unread). A string left
// unread is stepped over by the parser when it moves to the next member, and a string followed by ':'
// is then taken for a key: {"a": "b": 1}} would be read as a whole object.
// `token` is the string's raw token. Reading the string costs as much again as the rest of a record's
// reading, so it is done only when what follows is not the usual ',', '}' or ']' (the token ends at the
// next structural character, and the text's padding makes the byte after it readable).
void consumeString(JsonValueReader::Value& value, std::string_view token)
{
    const char next = token.data()[token.size()];
    if (next == ',' || next == '}' || next == ']')
        return;
    simdjson::ondemand::raw_json_string raw;
    requireParsed(value.get_raw_json_string().get(raw));
}

DateTime dateTimeOf(JsonValueReader::Value& value, QLatin1StringView key)
{
    const std::string_view token = value.raw_json_token();
    consumeString(value, token);
    const std::string_view content = stringContent(token);
    // Dates are short ASCII texts: read from the bytes, without a QString.
    const bool plain = isPlainAscii(content.data(), content.size());
    std::optional<DateTime> parsed;
    QString text;
    if (plain) {
        parsed = IsoDateTime::parse(QLatin1StringView(content.data(), qsizetype(content.size())));
    } else {
        text = textOfContent(content);
        parsed = IsoDateTime::parse(text);
    }
    if (parsed)
        return *parsed;
    if (plain)
        text = QString::fromLatin1(content.data(), qsizetype(content.size()));
    fail(key, kDateTime, u"unreadable text \"%1\""_s.arg(text.left(40)));
}

} // namespace

QString JsonValueReader::typeName(json_type type)
{
    switch (type) {
    case json_type::null:
        return u"null"_s;
    case json_type::boolean:
        return u"boolean"_s;
    case json_type::number:
        return u"number"_s;
    case json_type::string:
        return u"text"_s;
    case json_type::array:
        return u"array"_s;
    case json_type::object:
        return u"object"_s;
    }
    return u"unknown"_s;
}

json_type JsonValueReader::typeOf(Value& value)
{
    json_type type{};
    requireParsed(value.type().get(type));
    return type;
}

QString JsonValueReader::textOfToken(std::string_view token)
{
    return textOfContent(stringContent(token));
}

QString JsonValueReader::text(Value& value)
{
    const std::string_view token = value.raw_json_token();
    consumeString(value, token);
    return textOfToken(token);
}

QString JsonValueReader::pooledText(Value& value, JsonTextPool* pool)
{
    const std::string_view token = value.raw_json_token();
    consumeString(value, token);
    const std::string_view content = stringContent(token);
    if (const QString* known = pool->find(content))
        return *known;
    QString read = textOfContent(content);
    pool->remember(content, read);
    return read;
}

qint64 JsonValueReader::integer(Value& value, QLatin1StringView key)
{
    const auto number = numberOf(value);
    if (const auto* whole = std::get_if<qint64>(&number))
        return *whole;
    return truncated(std::get<double>(number), key);
}

double JsonValueReader::number(Value& value)
{
    const auto number = numberOf(value);
    if (const auto* whole = std::get_if<qint64>(&number))
        return double(*whole);
    return std::get<double>(number);
}

void JsonValueReader::assign(qint64& target, Value& value, QLatin1StringView key, Presence presence)
{
    const json_type type = typeOf(value);
    if (checkNull(value, type, key, kInteger, presence))
        return;
    if (type != json_type::number)
        failType(value, type, key, kInteger);
    target = integer(value, key);
}

void JsonValueReader::assign(std::optional<qint64>& target, Value& value, QLatin1StringView key, Presence)
{
    qint64 read = 0;
    const json_type type = typeOf(value);
    if (type == json_type::null) {
        skip(value);
        return;
    }
    if (type != json_type::number)
        failType(value, type, key, kInteger);
    read = integer(value, key);
    target = read;
}

void JsonValueReader::assign(QString& target, Value& value, QLatin1StringView key, Presence presence)
{
    const json_type type = typeOf(value);
    if (checkNull(value, type, key, kText, presence))
        return;
    if (type != json_type::string)
        failType(value, type, key, kText);
    target = text(value);
}

void JsonValueReader::assign(std::optional<QString>& target, Value& value, QLatin1StringView key, Presence)
{
    const json_type type = typeOf(value);
    if (type == json_type::null) {
        skip(value);
        return;
    }
    if (type != json_type::string)
        failType(value, type, key, kText);
    target = text(value);
}

void JsonValueReader::assign(QString& target, Value& value, QLatin1StringView key, Presence presence,
                             JsonTextPool* pool)
{
    if (!pool)
        return assign(target, value, key, presence);
    const json_type type = typeOf(value);
    if (checkNull(value, type, key, kText, presence))
        return;
    if (type != json_type::string)
        failType(value, type, key, kText);
    target = pooledText(value, pool);
}

void JsonValueReader::assign(std::optional<QString>& target, Value& value, QLatin1StringView key,
                             Presence presence, JsonTextPool* pool)
{
    if (!pool)
        return assign(target, value, key, presence);
    const json_type type = typeOf(value);
    if (type == json_type::null) {
        skip(value);
        return;
    }
    if (type != json_type::string)
        failType(value, type, key, kText);
    target = pooledText(value, pool);
}

void JsonValueReader::assign(bool& target, Value& value, QLatin1StringView key, Presence presence)
{
    const json_type type = typeOf(value);
    if (checkNull(value, type, key, kBoolean, presence))
        return;
    if (type != json_type::boolean)
        failType(value, type, key, kBoolean);
    bool read = false;
    requireParsed(value.get_bool().get(read));
    target = read;
}

void JsonValueReader::assign(std::optional<bool>& target, Value& value, QLatin1StringView key, Presence)
{
    const json_type type = typeOf(value);
    if (type == json_type::null) {
        skip(value);
        return;
    }
    if (type != json_type::boolean)
        failType(value, type, key, kBoolean);
    bool read = false;
    requireParsed(value.get_bool().get(read));
    target = read;
}

void JsonValueReader::assign(DateTime& target, Value& value, QLatin1StringView key, Presence presence)
{
    const json_type type = typeOf(value);
    if (checkNull(value, type, key, kDateTime, presence))
        return;
    if (type != json_type::string)
        failType(value, type, key, kDateTime);
    target = dateTimeOf(value, key);
}

void JsonValueReader::assign(std::optional<DateTime>& target, Value& value, QLatin1StringView key, Presence)
{
    const json_type type = typeOf(value);
    if (type == json_type::null) {
        skip(value);
        return;
    }
    if (type != json_type::string)
        failType(value, type, key, kDateTime);
    target = dateTimeOf(value, key);
}

QJsonValue JsonValueReader::toJsonValue(Value& value)
{
    return toJsonValue(value, 0);
}

QJsonValue JsonValueReader::toJsonValue(Value& value, size_t depth)
{
    // The recursion is bounded here, whatever the parser checks: a deeper text is refused.
    if (depth > JsonDocument::kMaxDepth)
        throw JsonSyntaxFault{simdjson::DEPTH_ERROR};
    switch (typeOf(value)) {
    case json_type::object: {
        simdjson::ondemand::object object;
        requireParsed(value.get_object().get(object));
        QJsonObject result;
        for (auto field : object) {
            std::string_view key;
            requireParsed(field.unescaped_key().get(key));
            simdjson::ondemand::value member;
            requireParsed(field.value().get(member));
            result.insert(QString::fromUtf8(key.data(), qsizetype(key.size())),
                          toJsonValue(member, depth + 1));
        }
        return result;
    }
    case json_type::array: {
        simdjson::ondemand::array array;
        requireParsed(value.get_array().get(array));
        QJsonArray result;
        for (auto element : array) {
            simdjson::ondemand::value item;
            requireParsed(element.get(item));
            result.append(toJsonValue(item, depth + 1));
        }
        return result;
    }
    case json_type::number: {
        const auto number = numberOf(value);
        if (const auto* whole = std::get_if<qint64>(&number))
            return QJsonValue(*whole);
        return QJsonValue(std::get<double>(number));
    }
    case json_type::string:
        return text(value);
    case json_type::boolean: {
        bool read = false;
        requireParsed(value.get_bool().get(read));
        return read;
    }
    case json_type::null: {
        bool isNull = false;
        requireParsed(value.is_null().get(isNull));
        if (!isNull)
            throw JsonSyntaxFault{simdjson::N_ATOM_ERROR};
        return QJsonValue(QJsonValue::Null);
    }
    }
    throw JsonSyntaxFault{simdjson::INCORRECT_TYPE};
}

void JsonValueReader::skip(Value& value)
{
    toJsonValue(value);
}
