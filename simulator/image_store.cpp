/*
 * Keeps uploaded images as files in one directory and reads them back. save() checks the size and
 * the leading bytes, then writes the data under a new random name and returns that name. read()
 * and remove() accept only names of the same plain shape. read() works out the content type again
 * from the stored bytes.
 */
#include "image_store.h"

#include "random_text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString extensionFor(const QByteArray& contentType)
{
    if (contentType == "image/png")
        return QStringLiteral("png");
    if (contentType == "image/jpeg")
        return QStringLiteral("jpg");
    if (contentType == "image/gif")
        return QStringLiteral("gif");
    // Only reached for the four types that contentTypeOf() returns, so the fallback stands for
    // WebP.
    return QStringLiteral("webp");
}

} // namespace

ImageStore::ImageStore(const QString& directory) : m_directory(directory)
{
    QDir().mkpath(m_directory);
}

QByteArray ImageStore::contentTypeOf(const QByteArray& data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "image/png";
    if (data.startsWith("\xff\xd8\xff"))
        return "image/jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "image/gif";
    // The size test makes sure bytes 8 to 11 exist before mid() compares them.
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return "image/webp";
    return {};
}

bool ImageStore::isSafeName(const QString& name)
{
    // Allows only ASCII letters and digits plus '.', '_' and '-', at most 100 characters, with no
    // leading dot. Any slash, backslash or leading '..' fails, so filePath() stays inside the
    // directory.
    if (name.isEmpty() || name.size() > 100 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('_') &&
            c != QLatin1Char('-'))
            return false;
    }
    return true;
}

std::optional<QString> ImageStore::save(const QByteArray& data, QString* error)
{
    // error must point to a string; each of the three refusals writes to it.
    if (data.size() > kMaxBytes) {
        *error = QStringLiteral("The image may not be greater than %1 kilobytes.").arg(kMaxBytes / 1024);
        return std::nullopt;
    }
    const QByteArray type = contentTypeOf(data);
    if (type.isEmpty()) {
        *error = QStringLiteral("The image must be a file of type: jpeg, png, gif, webp.");
        return std::nullopt;
    }
    const QString name = QStringLiteral("profile-%1.%2").arg(RandomText::hex(12), extensionFor(type));
    // QSaveFile writes to a temporary file and renames it only on commit(), so a short or failed
    // write leaves no partial image under the name.
    QSaveFile file(QDir(m_directory).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("The image could not be stored.");
        return std::nullopt;
    }
    return name;
}

void ImageStore::remove(const QString& name)
{
    if (isSafeName(name))
        QFile::remove(QDir(m_directory).filePath(name));
}

std::optional<QByteArray> ImageStore::read(const QString& name, QByteArray* contentType) const
{
    if (!isSafeName(name))
        return std::nullopt;
    QFile file(QDir(m_directory).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    *contentType = contentTypeOf(data);
    if (contentType->isEmpty())
        *contentType = "application/octet-stream";
    return data;
}
