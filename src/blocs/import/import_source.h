#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// An import file as read from disk: its bytes, its name and the SHA-256 of its bytes. Nothing is read from a
// file over kMaxBytes, an empty file or something that is not a regular file.
struct ImportSource
{
    static constexpr qint64 kMaxBytes = 200LL * 1024 * 1024;

    QString path;     // where the bytes were read, empty when they came from elsewhere
    QString fileName; // the name without its folder, shown to the user
    QByteArray bytes; // empty once read into rows when the file can be read again from path
    QByteArray contentHash;

    // The file's bytes, or the text that says why it cannot be imported. Runs on any thread.
    static std::variant<ImportSource, QString> load(const QString& path);
    // The source of bytes that did not come from a file (tests, benchmarks).
    static ImportSource fromBytes(QString fileName, QByteArray bytes);

    // The same source without its bytes when it has a path to read them again from; else itself.
    ImportSource withoutBytes() const;
    // The bytes, read again from path when they were let go; an error text when the file is gone or its
    // content changed since it was first read.
    std::variant<QByteArray, QString> readBytes() const;
};
