#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// An import file as read from disk: its bytes, its name and the SHA-256 of its bytes. Nothing is read from a
// file over kMaxBytes, an empty file or something that is not a regular file.
struct ImportSource
{
    static constexpr qint64 kMaxBytes = 200LL * 1024 * 1024;

    QString fileName; // the name without its folder, shown to the user
    QByteArray bytes;
    QByteArray contentHash;

    // The file's bytes, or the text that says why it cannot be imported. Runs on any thread.
    static std::variant<ImportSource, QString> load(const QString& path);
    // The source of bytes that did not come from a file (tests, benchmarks).
    static ImportSource fromBytes(QString fileName, QByteArray bytes);
};
