#pragma once

#include <QByteArray>
#include <QString>
#include <qcorotask.h>

#include <optional>

// A photo file picked for upload (sign-up, profile). The service takes images of at most kMaxBytes. A pick
// is checked with the file's status alone: a pipe, a device or a folder is never opened, so it cannot
// block the window. The bytes are read on a worker thread, and the check is made again on what was opened
// (the file may have changed since it was picked).
class PhotoFile
{
public:
    static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;

    // Why path cannot be sent as a photo (the text the user sees), or nullopt when it is a readable regular
    // file of 1 to kMaxBytes bytes. Never opens the file.
    static std::optional<QString> problem(const QString& path);

    // The file's bytes, read on a worker thread. Throws PlainError with the same texts as problem().
    static QCoro::Task<QByteArray> read(QString path);
    // The same on the calling thread; never blocks on a pipe or a device (opened without waiting, then
    // refused).
    static QByteArray readNow(const QString& path);

    // The limit as the texts name it ("2 MB").
    static QString limitText();
};
