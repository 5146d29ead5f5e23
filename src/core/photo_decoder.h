#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <qcorotask.h>

// Decodes a photo that came from outside (the service's image storage, a picked file). Only PNG, JPEG, GIF
// and WebP are read, recognised by their first bytes and decoded by that format's reader alone: an SVG or
// anything else is refused, never rendered. The size the image declares is checked before any pixel is
// decoded, and the image is scaled down while it is decoded to cover `bounds` (the size it is shown at, in
// device pixels) and cut to it, so what is kept is never larger than what is shown.
class PhotoDecoder
{
public:
    enum class Outcome
    {
        Decoded,
        UnknownFormat, // not one of the four formats, or no reader for it is installed
        TooLarge,      // the declared size is over kMaxSide or kMaxPixels
        Undecodable    // damaged or truncated
    };

    struct Result
    {
        Outcome outcome = Outcome::Undecodable;
        QImage image; // null unless Decoded
    };

    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 25'000'000; // a 100 MB image at most, while it is scaled

    static Result decodeNow(const QByteArray& bytes, QSize bounds);
    // The same on a worker thread.
    static QCoro::Task<Result> decode(QByteArray bytes, QSize bounds);

    // "png", "jpeg", "gif" or "webp" from the first bytes; empty for anything else.
    static QByteArray formatOf(const QByteArray& bytes);
};
