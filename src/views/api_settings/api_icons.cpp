/*
 * Renders icons by wrapping one SVG path per Kind in a 24-unit view box, filling it with the
 * requested colour and alpha, and drawing it with QSvgRenderer into a transparent pixmap at the
 * given device pixel ratio. icon bundles two sizes of the same drawing. buttonIcon widens the
 * pixmap with a blank strip on the right, so a button's label sits a fixed gap after its icon.
 */
#include "views/api_settings/api_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {
// 24×24 outline paths in the common material style.
const char* pathOf(ApiIcons::Kind kind)
{
    switch (kind) {
    case ApiIcons::Kind::Back:
        return "M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z";
    case ApiIcons::Kind::Book:
        return "M18 2H6c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zM9 "
               "4h2v5l-1-.75L9 9V4zm9 "
               "16H6V4h1v9l3-2.25L13 13V4h5v16z";
    case ApiIcons::Kind::Copy:
        return "M16 1H4c-1.1 0-2 .9-2 2v14h2V3h12V1zm3 4H8c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h11c1.1 0 2-.9 "
               "2-2V7c0-1.1"
               "-.9-2-2-2zm0 16H8V7h11v14z";
    case ApiIcons::Kind::Info:
        return "M11 7h2v2h-2zm0 4h2v6h-2zm1-9C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm0 "
               "18c-4.41 0"
               "-8-3.59-8-8s3.59-8 8-8 8 3.59 8 8-3.59 8-8 8z";
    case ApiIcons::Kind::Key:
        return "M12.65 10C11.83 7.67 9.61 6 7 6c-3.31 0-6 2.69-6 6s2.69 6 6 6c2.61 0 4.83-1.67 "
               "5.65-4H17v4h4v-4h2v-4H12.65"
               "zM7 14c-1.1 0-2-.9-2-2s.9-2 2-2 2 .9 2 2-.9 2-2 2z";
    case ApiIcons::Kind::OpenInNew:
        return "M19 19H5V5h7V3H5c-1.11 0-2 .9-2 2v14c0 1.1.89 2 2 2h14c1.1 0 2-.9 2-2v-7h-2v7zM14 "
               "3v2h3.59l-9.83 9.83 "
               "1.41 1.41L19 6.41V10h2V3h-7z";
    case ApiIcons::Kind::Plus:
        return "M19 13h-6v6h-2v-6H5v-2h6V5h2v6h6v2z";
    case ApiIcons::Kind::Refresh:
        return "M17.65 6.35C16.2 4.9 14.21 4 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 6.84-2.55 "
               "7.73-6h-2.08c-"
               ".82 2.33-3.04 4-5.65 4-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 1.78L13 11h7V4l-2.35 "
               "2.35z";
    }
    return "";
}
} // namespace

QPixmap ApiIcons::pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio)
{
    // The HexRgb name drops alpha, so the alpha goes into a separate fill-opacity; a fully opaque
    // colour gives fill-opacity 1.
    const QByteArray svg =
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                          "<path fill=\"") +
        color.name(QColor::HexRgb).toLatin1() + QByteArrayLiteral("\" fill-opacity=\"") +
        QByteArray::number(color.alphaF()) + QByteArrayLiteral("\" d=\"") + pathOf(kind) +
        QByteArrayLiteral("\"/></svg>");
    QSvgRenderer renderer(svg);
    // The pixmap is sized in device pixels and then tagged with the ratio; at size 18 and the
    // default ratio of 2.0 it holds 36×36 pixels but lays out as 18×18.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon ApiIcons::buttonIcon(Kind kind, const QColor& color)
{
    return withLabelGap(pixmap(kind, color, kButtonIconSize));
}

QIcon ApiIcons::withLabelGap(const QPixmap& source)
{
    const qreal ratio = source.devicePixelRatio();
    // The width includes the gap and the height is only the icon; at ratio 2 this gives 48×36
    // device pixels, which matches buttonIconSize of 24×18.
    QPixmap padded(qRound((kButtonIconSize + kButtonIconGap) * ratio), qRound(kButtonIconSize * ratio));
    padded.fill(Qt::transparent);
    padded.setDevicePixelRatio(ratio);
    QPainter painter(&padded);
    // The source fills the left 18×18 logical square, and the right 6 units stay transparent as
    // the label gap.
    painter.drawPixmap(QRectF(0, 0, kButtonIconSize, kButtonIconSize), source, QRectF(source.rect()));
    painter.end();
    return QIcon(padded);
}

QIcon ApiIcons::icon(Kind kind, const QColor& color)
{
    QIcon icon;
    // Both sizes use the default ratio of 2.0, giving the icon 32- and 48-pixel images to choose
    // from.
    for (const int size : {16, 24})
        icon.addPixmap(pixmap(kind, color, size));
    return icon;
}
