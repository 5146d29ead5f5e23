#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A JSON record did not have the expected shape: a required key is missing or null, or a value
// has the wrong JSON type ("12" where an integer is expected) or an unreadable form.
class JsonTypeError : public std::exception
{
public:
    // key: the JSON key (a path such as "clients[2].id" for nested records); expected: what the
    // reader needed ("integer"); actual: what it found ("text", "null", or "missing" for an absent key).
    JsonTypeError(QString key, QString expected, QString actual);

    const char* what() const noexcept override { return m_what.constData(); }

    const QString& key() const { return m_key; }
    const QString& expected() const { return m_expected; }
    const QString& actual() const { return m_actual; }
    QString message() const { return QString::fromUtf8(m_what); }

    // The same error with `prefix` put before the key, for failures inside nested records.
    JsonTypeError nested(const QString& prefix) const;

private:
    QString m_key;
    QString m_expected;
    QString m_actual;
    QByteArray m_what;
};
