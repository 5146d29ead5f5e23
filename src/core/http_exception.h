#pragma once

#include "core/error_text.h"

#include <QString>

#include <exception>

// The one error the service client raises. Its text form is exactly its message, which is bounded and
// free of control characters (boundedErrorText), whatever the service sent.
class HttpException : public std::exception
{
public:
    explicit HttpException(const QString& message)
        : m_message(boundedErrorText(message)), m_utf8(m_message.toUtf8())
    {
    }

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
