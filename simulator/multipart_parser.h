#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A small parser for multipart/form-data bodies (the HTTP server has none). It reads the
// boundary from the Content-Type header, quoted or not, and splits the body into parts
// with their field name, optional file name, content type and raw bytes.
class MultipartParser
{
public:
    struct Part
    {
        QString name;
        std::optional<QString> fileName; // present for file parts
        QByteArray contentType;
        QByteArray data;
    };

    // The boundary parameter of a multipart/form-data content type; empty when the type
    // is not multipart/form-data or names no boundary.
    static QByteArray boundary(const QByteArray& contentType);
    // The parts of `body`; nothing when the body is not well formed.
    static std::optional<QList<Part>> parse(const QByteArray& contentType, const QByteArray& body);

private:
    static QByteArray headerParameter(const QByteArray& headerValue, const QByteArray& name, bool* found);
    static std::optional<Part> parsePart(const QByteArray& raw);
};
