#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// An error of our own that is not the service client's HttpException; its text form is what().
// Subclasses only pick the prefix ("FormatException: ", "TimeoutException: ", "Exception: ").
class AppError : public std::exception
{
public:
    AppError(const QString& prefix, const QString& message) : m_text((prefix + message).toUtf8()) {}
    const char* what() const noexcept override { return m_text.constData(); }
    QString text() const { return QString::fromUtf8(m_text); }

private:
    QByteArray m_text;
};

// Text that should have been JSON did not decode.
class JsonDecodeError : public AppError
{
public:
    explicit JsonDecodeError(const QString& message) : AppError(QStringLiteral("FormatException: "), message)
    {
    }
};

// A transfer that did not complete in time (multipart uploads report it as such).
class TimeoutError : public AppError
{
public:
    explicit TimeoutError(const QString& message) : AppError(QStringLiteral("TimeoutException: "), message) {}
};

// A plain failure that carries a message: renders as "Exception: " followed by the message.
class PlainError : public AppError
{
public:
    explicit PlainError(const QString& message) : AppError(QStringLiteral("Exception: "), message) {}
};
