/*
 * Builds the UTF-8 message once, at construction, from key, expected and actual; nested() builds a
 * new error, so its message is recomputed with the longer key.
 */
#include "core/json_type_error.h"

using namespace Qt::StringLiterals;

JsonTypeError::JsonTypeError(QString key, QString expected, QString actual)
    : m_key(std::move(key)), m_expected(std::move(expected)), m_actual(std::move(actual))
{
    // An actual of exactly "missing" drops the "got" part: key "id", expected "integer" reads:
    // Missing value for "id": expected integer.
    const QString text =
        m_actual == "missing"_L1
            ? u"Missing value for \"%1\": expected %2"_s.arg(m_key, m_expected)
            : u"Invalid value for \"%1\": expected %2, got %3"_s.arg(m_key, m_expected, m_actual);
    m_what = text.toUtf8();
}

JsonTypeError JsonTypeError::nested(const QString& prefix) const
{
    // The prefix is joined as given, with no separator: "clients[2]." plus "id" gives
    // "clients[2].id".
    return JsonTypeError(prefix + m_key, m_expected, m_actual);
}
