#include "core/csv_file.h"

#include <QFuture>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

QString CsvFile::save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not write %1: %2").arg(path, file.errorString());
    // A full disk can report success after a short write: the count and the status are both checked.
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Could not write %1: %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("Could not write %1: %2").arg(path, file.errorString());
    return {};
}

QString CsvFile::writeNow(const QString& path, bool withByteOrderMark,
                          const std::function<void(CsvWriter&)>& fill)
{
    CsvWriter writer(withByteOrderMark);
    fill(writer);
    return save(path, writer.takeBytes());
}

QCoro::Task<QString> CsvFile::write(QString path, bool withByteOrderMark,
                                    std::function<void(CsvWriter&)> fill)
{
    // Keep the future in a local: GCC 12 mishandles temporaries with captures inside a co_await expression.
    QFuture<QString> future = QtConcurrent::run([path, withByteOrderMark, fill = std::move(fill)] {
        return writeNow(path, withByteOrderMark, fill);
    });
    const QString error = co_await future;
    co_return error;
}
