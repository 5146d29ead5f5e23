/*
 * Draws each campaign icon by wrapping one 24×24 path in a small SVG document filled with the
 * requested colour. It renders that document into a transparent pixmap at size times the device
 * pixel ratio. icon() bundles a 1× and a 2× rendering of the same kind, so QIcon can choose per
 * screen.
 */
#include "views/campaigns/campaign_icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
// Filled paths in the common material style.
const char* pathOf(CampaignIcons::Kind kind)
{
    using K = CampaignIcons::Kind;
    // A value outside the enum falls through to the empty path, which yields a fully transparent
    // pixmap.
    switch (kind) {
    case K::Sms:
        return "M20 2H4c-1.1 0-1.99.9-1.99 2L2 22l4-4h14c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zM9 11H7V9h2v2zm4 "
               "0h-2V9h2v2z"
               "m4 0h-2V9h2v2z";
    case K::Email:
        return "M20 4H4c-1.1 0-1.99.9-1.99 2L2 18c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V6c0-1.1-.9-2-2-2zm0 4l-8 "
               "5-8-5V6"
               "l8 5 8-5v2z";
    case K::Edit:
        return "M3 17.25V21h3.75L17.81 9.94l-3.75-3.75L3 17.25zM20.71 7.04c.39-.39.39-1.02 "
               "0-1.41l-2.34-2.34c-.39"
               "-.39-1.02-.39-1.41 0l-1.83 1.83 3.75 3.75 1.83-1.83z";
    case K::Delete:
        return "M6 19c0 1.1.9 2 2 2h8c1.1 0 2-.9 2-2V7H6v12zM19 4h-3.5l-1-1h-5l-1 1H5v2h14V4z";
    case K::Add:
        return "M19 13h-6v6h-2v-6H5v-2h6V5h2v6h6v2z";
    case K::Search:
        return "M15.5 14h-.79l-.28-.27C15.41 12.59 16 11.11 16 9.5 16 5.91 13.09 3 9.5 3S3 5.91 3 9.5 5.91 "
               "16 9.5 "
               "16c1.61 0 3.09-.59 4.23-1.57l.27.28v.79l5 4.99L20.49 19l-4.99-5zm-6 0C7.01 14 5 11.99 5 "
               "9.5S7.01 5 "
               "9.5 5 14 7.01 14 9.5 11.99 14 9.5 14z";
    }
    return "";
}
} // namespace

QPixmap CampaignIcons::pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio)
{
    // HexRgb gives "#rrggbb", so any alpha in the colour is dropped and the path is always drawn
    // opaque.
    const QByteArray svg =
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path fill=\"") +
        color.name(QColor::HexRgb).toLatin1() + QByteArrayLiteral("\" d=\"") + pathOf(kind) +
        QByteArrayLiteral("\"/></svg>");
    QSvgRenderer renderer(svg);
    // Size 24 at ratio 2.0 gives a 48-pixel square; size 20 at 1.5 gives 30.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    // A new QPixmap holds undefined pixels, so it is cleared before the path is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The renderer scales the 24×24 viewBox to fill the whole pixmap.
    renderer.render(&painter);
    painter.end();
    // The ratio makes the pixmap lay out at size logical pixels instead of its physical width.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon CampaignIcons::icon(Kind kind, const QColor& color)
{
    QIcon icon;
    icon.addPixmap(pixmap(kind, color, 24, 1.0));
    icon.addPixmap(pixmap(kind, color, 24, 2.0));
    return icon;
}
