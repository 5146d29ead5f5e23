#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

// Image files for the tests of what the application decodes, made in memory.
namespace SampleImages {

// A picture of size in format ("PNG", "JPEG"), filled with colour.
inline QByteArray encoded(QSize size, const char* format, QColor colour = Qt::darkGreen)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 1 × 1 GIF (Qt reads GIF but does not write it).
inline QByteArray gif()
{
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
}

// A 1 × 1 lossless WebP.
inline QByteArray webp()
{
    return QByteArray::fromBase64("UklGRhoAAABXRUJQVlA4TA0AAAAvAAAAEAcQERGIiP4HAA==");
}

// An SVG that draws a red square, for a reader that would render it.
inline QByteArray svg()
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
           "<rect width=\"64\" height=\"64\" fill=\"red\"/></svg>";
}

inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small valid PNG whose header declares width × height (its CRC made right), so a reader that trusts
// the header would set out to decode an image of that size.
inline QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = encoded(QSize(2, 2), "PNG");
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4), ..., CRC.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    const quint32 crc = crc32(png.mid(12, 4 + 13));
    qToBigEndian(crc, png.data() + 29);
    return png;
}

} // namespace SampleImages
