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
    if (info.size() > kMaxBytes)
        return QStringLiteral("The file is larger than 200 MB, the largest file that can be imported.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file could not be opened: %1").arg(file.errorString());
    QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) // grew since it was measured
        return QStringLiteral("The file is larger than 200 MB, the largest file that can be imported.");
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("The file could not be read: %1").arg(file.errorString());
    return fromBytes(info.fileName(), std::move(bytes));
}

ImportSource ImportSource::fromBytes(QString fileName, QByteArray bytes)
{
    ImportSource source;
    source.fileName = std::move(fileName);
    source.contentHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    source.bytes = std::move(bytes);
    return source;
}
