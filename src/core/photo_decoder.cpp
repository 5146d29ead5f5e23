#include "core/photo_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

QByteArray PhotoDecoder::formatOf(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "webp";
    return {};
}

PhotoDecoder::Result PhotoDecoder::decodeNow(const QByteArray& bytes, QSize bounds)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty() || !QImageReader::supportedImageFormats().contains(format))
        return {Outcome::UnknownFormat, {}};

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false); // this format's reader only, whatever else the bytes look like
    reader.setAutoTransform(true);

    const QSize size = reader.size(); // from the header; no pixel decoded yet
    if (!size.isValid() || size.isEmpty())
        return {Outcome::Undecodable, {}};
    if (size.width() > kMaxSide || size.height() > kMaxSide ||
        qint64(size.width()) * size.height() > kMaxPixels)
        return {Outcome::TooLarge, {}};

    if (bounds.isValid() && !bounds.isEmpty() && size.width() > bounds.width() &&
        size.height() > bounds.height()) {
        // Covering bounds (its smaller side fits), then the centre cut to bounds.
        const QSize scaled = size.scaled(bounds, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(QRect(
            QPoint((scaled.width() - bounds.width()) / 2, (scaled.height() - bounds.height()) / 2), bounds));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {Outcome::Undecodable, {}};
    if (bounds.isValid() && !bounds.isEmpty() &&
        (image.width() > bounds.width() || image.height() > bounds.height())) {
        // Only one side was larger: nothing was scaled, the other side is cut.
        image = image.copy(QRect(QPoint(qMax(0, (image.width() - bounds.width()) / 2),
                                        qMax(0, (image.height() - bounds.height()) / 2)),
                                 bounds.boundedTo(image.size())));
    }
    return {Outcome::Decoded, image};
}

QCoro::Task<PhotoDecoder::Result> PhotoDecoder::decode(QByteArray bytes, QSize bounds)
{
    // Keep the future in a local: GCC 12 mishandles temporaries with captures inside a co_await expression.
    QFuture<Result> future = QtConcurrent::run(&PhotoDecoder::decodeNow, bytes, bounds);
    co_return co_await future;
}
