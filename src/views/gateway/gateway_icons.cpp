/*
 * Builds each icon by wrapping the kind's path data in a one-path SVG document in the requested
 * colour and rendering it with QSvgRenderer onto a transparent pixmap. pathOf supplies the path
 * data in a 24×24 coordinate space. pixmap renders one size at a given device pixel ratio. icon
 * and buttonIcon both build on pixmap: the first bundles several sizes, and the second pads one
 * size with a trailing gap for labelled buttons.
 */
#include "views/gateway/gateway_icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
// Outline paths in the common material style.
const char* pathOf(GatewayIcons::Kind kind)
{
    using K = GatewayIcons::Kind;
    switch (kind) {
    case K::Add:
        return "M19 13h-6v6h-2v-6H5v-2h6V5h2v6h6v2z";
    case K::Back:
        return "M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z";
    case K::Close:
        return "M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 "
               "13.41 12z";
    case K::Copy:
        return "M16 1H4c-1.1 0-2 .9-2 2v14h2V3h12V1zm3 4H8c-1.1 0-2 .9-2 2v14c0 1.1.9 2 2 2h11c1.1 0 2-.9 "
               "2-2V7c0-1.1-.9-2-2-2zm0 16H8V7h11v14z";
    case K::Delete:
        return "M6 19c0 1.1.9 2 2 2h8c1.1 0 2-.9 2-2V7H6v12zM8 9h8v10H8V9zm7.5-5l-1-1h-5l-1 1H5v2h14V4z";
    case K::Download:
        return "M19 9h-4V3H9v6H5l7 7 7-7zM5 18v2h14v-2H5z";
    case K::Error:
        return "M11 15h2v2h-2zm0-8h2v6h-2zm.99-5C6.47 2 2 6.48 2 12s4.47 10 9.99 10C17.52 22 22 17.52 22 "
               "12S17.52 2 11.99 2zM12 20c-4.42 0-8-3.58-8-8s3.58-8 8-8 8 3.58 8 8-3.58 8-8 8z";
    case K::Inbox:
        return "M19 3H4.99c-1.11 0-1.98.89-1.98 2L3 19c0 1.1.88 2 1.99 2H19c1.1 0 2-.9 "
               "2-2V5c0-1.11-.9-2-2-2zm0 "
               "12h-4c0 1.66-1.35 3-3 3s-3-1.34-3-3H4.99V5H19v10z";
    case K::Message:
        return "M20 2H4c-1.1 0-1.99.9-1.99 2L2 22l4-4h14c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zm0 14H5.17L4 "
               "17.17V4h16v12zM6 12h8v2H6zm0-3h12v2H6zm0-3h12v2H6z";
    case K::MoreVert:
        return "M12 8c1.1 0 2-.9 2-2s-.9-2-2-2-2 .9-2 2 .9 2 2 2zm0 2c-1.1 0-2 .9-2 2s.9 2 2 2 2-.9 "
               "2-2-.9-2-2-2zm0 "
               "6c-1.1 0-2 .9-2 2s.9 2 2 2 2-.9 2-2-.9-2-2-2z";
    case K::Phone:
        return "M16 1H8C6.34 1 5 2.34 5 4v16c0 1.66 1.34 3 3 3h8c1.66 0 3-1.34 3-3V4c0-1.66-1.34-3-3-3zm-2 "
               "20h-4v-1h4v1zm3.25-3H6.75V4h10.5v14z";
    case K::QrCode:
        return "M3 11h8V3H3v8zm2-6h4v4H5V5zM3 21h8v-8H3v8zm2-6h4v4H5v-4zM13 3v8h8V3h-8zm6 6h-4V5h4v4zM19 "
               "19h2v2h-2zM13 13h2v2h-2zM15 15h2v2h-2zM13 17h2v2h-2zM15 19h2v2h-2zM17 17h2v2h-2zM17 "
               "13h2v2h-2zM19 15h2v2h-2z";
    case K::Refresh:
        return "M17.65 6.35C16.2 4.9 14.21 4 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 6.84-2.55 "
               "7.73-6h-2.08c-.82 2.33-3.04 4-5.65 4-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 "
               "1.78L13 11h7V4l-2.35 2.35z";
    case K::Send:
        return "M2.01 21L23 12 2.01 3 2 10l15 2-15 2z";
    }
    // Reached only for a value outside the listed kinds, since every enumerator returns above.
    return "";
}
} // namespace

QPixmap GatewayIcons::pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio)
{
    // The colour goes in as a #rrggbb name plus a separate fill-opacity, because the HexRgb name
    // drops alpha; QColor(0, 0, 0, 128), for example, becomes fill "#000000" with fill-opacity
    // 0.501961.
    const QByteArray svg =
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">"
                          "<path fill=\"") +
        color.name(QColor::HexRgb).toLatin1() + QByteArrayLiteral("\" fill-opacity=\"") +
        QByteArray::number(color.alphaF()) + QByteArrayLiteral("\" d=\"") + pathOf(kind) +
        QByteArrayLiteral("\"/></svg>");
    QSvgRenderer renderer(svg);
    // The pixmap is allocated in device pixels and labelled with the ratio afterwards, so size 18
    // at ratio 2.0 becomes a 36×36 bitmap that lays out as 18×18.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    // A new QPixmap's content is undefined, so it is cleared to transparent before the path is
    // drawn over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon GatewayIcons::icon(Kind kind, const QColor& color)
{
    QIcon icon;
    for (const int size : {16, 18, 24})
        icon.addPixmap(pixmap(kind, color, size));
    return icon;
}

QIcon GatewayIcons::buttonIcon(Kind kind, const QColor& color)
{
    const QPixmap source = pixmap(kind, color, kButtonIconSize);
    const qreal ratio = source.devicePixelRatio();
    // The canvas is the icon plus the gap wide and the icon high: at ratio 2.0 that is 48×36
    // device pixels, 24×18 logical, the same as buttonIconSize.
    QPixmap padded(qRound((kButtonIconSize + kButtonIconGap) * ratio), qRound(kButtonIconSize * ratio));
    padded.fill(Qt::transparent);
    padded.setDevicePixelRatio(ratio);
    QPainter painter(&padded);
    // The glyph is drawn at the left in logical coordinates, leaving the gap transparent on the
    // right so a label starts kButtonIconGap pixels after it.
    painter.drawPixmap(QRectF(0, 0, kButtonIconSize, kButtonIconSize), source, QRectF(source.rect()));
    painter.end();
    return QIcon(padded);
}
