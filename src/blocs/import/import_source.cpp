/*
 * Reads an import file into memory once, records the SHA-256 of its bytes, and can later drop the
 * bytes and read them again from the path. A reread is refused when the hash no longer matches.
 * load checks the path and the size before reading and again after. fromBytes computes the hash
 * for every source, so files from disk and bytes built in memory are compared the same way.
 */
#include "blocs/import/import_source.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

std::variant<ImportSource, QString> ImportSource::load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("The file \"%1\" does not exist.").arg(info.fileName());
    if (!info.isFile())
        return QStringLiteral("\"%1\" is not a file.").arg(info.fileName());
    // The size is checked before reading, so a file that is too large is refused without being
    // read.
    if (info.size() > kMaxBytes)
        return QStringLiteral("The file is larger than 200 MB, the largest file that can be imported.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file could not be opened: %1").arg(file.errorString());
    // One byte over the limit is requested, so a file that grew past the limit after the size
    // check is still caught.
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) // grew since it was measured
        return QStringLiteral("The file is larger than 200 MB, the largest file that can be imported.");
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("The file could not be read: %1").arg(file.errorString());
    ImportSource source = fromBytes(info.fileName(), std::move(bytes));
    source.path = path;
    return source;
}

ImportSource ImportSource::withoutBytes() const
{
    ImportSource copy = *this;
    // Bytes are dropped only when there is a path to read them again from; a source built from
    // bytes keeps them.
    if (!path.isEmpty())
        copy.bytes.clear();
    return copy;
}

std::variant<QByteArray, QString> ImportSource::readBytes() const
{
    // Bytes still in memory, or no path to reload from, are returned as they are.
    if (!bytes.isEmpty() || path.isEmpty())
        return bytes;
    std::variant<ImportSource, QString> again = load(path);
    if (const QString* error = std::get_if<QString>(&again))
        return *error;
    ImportSource& read = std::get<ImportSource>(again);
    // The hash comparison catches a file that was edited or replaced since it was first read, even
    // if its size is the same.
    if (read.contentHash != contentHash)
        return QStringLiteral("The file has changed since it was opened: open it again.");
    return std::move(read.bytes);
}

ImportSource ImportSource::fromBytes(QString fileName, QByteArray bytes)
{
    ImportSource source;
    source.fileName = std::move(fileName);
    source.contentHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    source.bytes = std::move(bytes);
    return source;
}
