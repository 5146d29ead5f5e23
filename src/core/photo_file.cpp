#include "core/photo_file.h"

#include "core/app_error.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <variant>

namespace {
using ReadResult = std::variant<QByteArray, QString>; // the bytes, or why they could not be read

QString notAFile()
{
    return QStringLiteral("Only an image file of at most %1 can be sent as the photo")
        .arg(PhotoFile::limitText());
}

QString tooLarge(qint64 bytes)
{
    // Rounded up, so a file just over the limit never reads as the limit itself.
    const double tenths = std::ceil(bytes * 10.0 / (1024.0 * 1024.0));
    return QStringLiteral("The photo is %1 MB; the service accepts at most %2")
        .arg(QString::number(tenths / 10.0, 'f', 1), PhotoFile::limitText());
}

QString notFound()
{
    return QStringLiteral("The photo file could not be found");
}

QString unreadable()
{
    return QStringLiteral("The photo file cannot be read");
}

QString empty()
{
    return QStringLiteral("The photo file is empty");
}

ReadResult readOrError(const QString& path)
{
    // Opened without waiting: a pipe or a terminal that replaced the picked file answers at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? notFound() : unreadable();
    struct stat status = {};
    const bool known = ::fstat(fd, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return known ? notAFile() : unreadable();
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable();
    }
    if (status.st_size > PhotoFile::kMaxBytes)
        return tooLarge(status.st_size);
    // A file that grows while it is read stops one byte past the limit.
    const QByteArray bytes = file.read(PhotoFile::kMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable();
    if (bytes.size() > PhotoFile::kMaxBytes)
        return tooLarge(bytes.size());
    if (bytes.isEmpty())
        return empty();
    return bytes;
}

QByteArray unwrap(const ReadResult& result)
{
    if (const auto* text = std::get_if<QString>(&result))
        throw PlainError(*text);
    return std::get<QByteArray>(result);
}
} // namespace

std::optional<QString> PhotoFile::problem(const QString& path)
{
    const QFileInfo info(path); // the status of what the path leads to (through links), nothing opened
    if (!info.exists())
        return notFound();
    if (!info.isFile())
        return notAFile();
    if (info.size() > kMaxBytes)
        return tooLarge(info.size());
    if (info.size() == 0)
        return empty();
    if (!info.isReadable())
        return unreadable();
    return std::nullopt;
}

QCoro::Task<QByteArray> PhotoFile::read(QString path)
{
    // Keep the future in a local: GCC 12 mishandles temporaries with captures inside a co_await expression.
    QFuture<ReadResult> future = QtConcurrent::run(&readOrError, path);
    const ReadResult result = co_await future;
    co_return unwrap(result);
}

QByteArray PhotoFile::readNow(const QString& path)
{
    return unwrap(readOrError(path));
}

QString PhotoFile::limitText()
{
    return QStringLiteral("%1 MB").arg(kMaxBytes / (1024 * 1024));
}
