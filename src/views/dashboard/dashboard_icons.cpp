/*
 * Renders the dashboard's card icons as pixmaps in any colour. pathOf maps each Kind to the path
 * data of a 24×24 drawing. pixmap wraps that path in a one-path SVG document filled with the
 * requested colour and renders it through QSvgRenderer onto a transparent pixmap sized in device
 * pixels. It then tags the result with the device pixel ratio, so the icon lays out at the
 * requested logical size.
 */
#include "views/dashboard/dashboard_icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
// Filled paths in the common material style.
const char* pathOf(DashboardIcons::Kind kind)
{
    using K = DashboardIcons::Kind;
    // Every enumerator returns its own path string; the compiler joins the adjacent literals into
    // one string.
    switch (kind) {
    case K::People:
        return "M16 11c1.66 0 2.99-1.34 2.99-3S17.66 5 16 5c-1.66 0-3 1.34-3 3s1.34 3 3 3zm-8 0c1.66 0 "
               "2.99-1.34 "
               "2.99-3S9.66 5 8 5C6.34 5 5 6.34 5 8s1.34 3 3 3zm0 2c-2.33 0-7 1.17-7 "
               "3.5V19h14v-2.5c0-2.33-4.67-3.5"
               "-7-3.5zm8 0c-.29 0-.62.02-.97.05 1.16.84 1.97 1.97 1.97 "
               "3.45V19h6v-2.5c0-2.33-4.67-3.5-7-3.5z";
    case K::Campaign:
        return "M18 11v2h4v-2h-4zm-2 6.61c.96.71 2.21 1.65 3.2 2.39.4-.53.8-1.07 "
               "1.2-1.6-.99-.74-2.24-1.68-3.2-2.4"
               "-.4.54-.8 1.08-1.2 1.61zM20.4 5.6c-.4-.53-.8-1.07-1.2-1.6-.99.74-2.24 1.68-3.2 2.4.4.53.8 "
               "1.07 1.2 "
               "1.6.96-.72 2.21-1.65 3.2-2.4zM4 9c-1.1 0-2 .9-2 2v2c0 1.1.9 2 2 2h1v4h2v-4h1l5 3V6L8 "
               "9H4zm11.5 3c0"
               "-1.33-.58-2.53-1.5-3.35v6.69c.92-.81 1.5-2.01 1.5-3.34z";
    case K::CheckCircle:
        return "M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm-2 15l-5-5 1.41-1.41L10 "
               "14.17l7.59-7.59L19 8l-9 9z";
    case K::Send:
        return "M2.01 21L23 12 2.01 3 2 10l15 2-15 2z";
    case K::Email:
        return "M20 4H4c-1.1 0-1.99.9-1.99 2L2 18c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V6c0-1.1-.9-2-2-2zm0 4l-8 "
               "5-8-5V6"
               "l8 5 8-5v2z";
    case K::EmailRead:
        return "M12 19c0-3.87 3.13-7 7-7 1.08 0 2.09.25 3 .68V6c0-1.1-.9-2-2-2H4c-1.1 0-2 .9-2 2v12c0 1.1.9 "
               "2 2 "
               "2h8.08c-.05-.33-.08-.66-.08-1zM4 6l8 5 8-5v2l-8 5-8-5V6zm13.34 16l-3.54-3.54 1.41-1.41 2.12 "
               "2.12 "
               "4.24-4.24L23 16.34 17.34 22z";
    case K::Clock:
        return "M11.99 2C6.47 2 2 6.48 2 12s4.47 10 9.99 10C17.52 22 22 17.52 22 12S17.52 2 11.99 2zM12 "
               "20c-4.42 "
               "0-8-3.58-8-8s3.58-8 8-8 8 3.58 8 8-3.58 8-8 8zm.5-13H11v6l5.25 3.15.75-1.23-4.5-2.67z";
    case K::Badge:
        return "M20 7h-5V4c0-1.1-.9-2-2-2h-2c-1.1 0-2 .9-2 2v3H4c-1.1 0-2 .9-2 2v11c0 1.1.9 2 2 2h16c1.1 0 "
               "2-.9 "
               "2-2V9c0-1.1-.9-2-2-2zM9 12c.83 0 1.5.67 1.5 1.5S9.83 15 9 15s-1.5-.67-1.5-1.5S8.17 12 9 "
               "12zm3 6H6v"
               "-.43c0-.6.36-1.15.92-1.39.64-.28 1.34-.43 2.08-.43s1.44.15 2.08.43c.55.24.92.78.92 "
               "1.39V18zm1-9h-2"
               "V4h2v5zm4.75 7.5h-2.5c-.41 0-.75-.34-.75-.75s.34-.75.75-.75h2.5c.41 0 "
               ".75.34.75.75s-.34.75-.75.75z"
               "m0-3h-2.5c-.41 0-.75-.34-.75-.75s.34-.75.75-.75h2.5c.41 0 .75.34.75.75s-.34.75-.75.75z";
    case K::PendingActions:
        return "M17 12c-2.76 0-5 2.24-5 5s2.24 5 5 5 5-2.24 5-5-2.24-5-5-5zm1.65 7.35L16.5 "
               "17.2V14h1v2.79l1.85 "
               "1.85-.7.71zM18 3h-3.18C14.4 1.84 13.3 1 12 1s-2.4.84-2.82 2H6c-1.1 0-2 .9-2 2v15c0 1.1.9 2 2 "
               "2h6.11"
               "c-.59-.57-1.07-1.25-1.42-2H6V5h2v3h8V5h2v5.08c.71.1 1.38.31 2 .6V5c0-1.1-.9-2-2-2zm-6 2c-.55 "
               "0-1-.45"
               "-1-1s.45-1 1-1 1 .45 1 1-.45 1-1 1z";
    case K::AndroidPhone:
        return "M16 1H8C6.34 1 5 2.34 5 4v16c0 1.66 1.34 3 3 3h8c1.66 0 3-1.34 3-3V4c0-1.66-1.34-3-3-3zm-2 "
               "20h-4v"
               "-1h4v1zm3.25-3H6.75V4h10.5v14z";
    case K::Document:
        return "M14 2H6c-1.1 0-1.99.9-1.99 2L4 20c0 1.1.89 2 1.99 2H18c1.1 0 2-.9 2-2V8l-6-6zm2 "
               "16H8v-2h8v2zm0-4"
               "H8v-2h8v2zm-3-5V3.5L18.5 9H13z";
    case K::Message:
        return "M20 2H4c-1.1 0-1.99.9-1.99 2L2 22l4-4h14c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zm-2 "
               "12H6v-2h12v2zm0-3H6V9"
               "h12v2zm0-3H6V6h12v2z";
    case K::Today:
        return "M19 3h-1V1h-2v2H8V1H6v2H5c-1.11 0-1.99.9-1.99 2L3 19c0 1.1.89 2 2 2h14c1.1 0 2-.9 "
               "2-2V5c0-1.1-.9"
               "-2-2-2zm0 16H5V8h14v11zM7 10h5v5H7z";
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return "";
}
} // namespace

QPixmap DashboardIcons::pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio)
{
    // The colour goes in as #RRGGBB, because HexRgb drops the alpha channel, so a translucent
    // colour draws fully opaque. The viewBox matches the 24-unit coordinates of the paths.
    const QByteArray svg =
        QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><path fill=\"") +
        color.name(QColor::HexRgb).toLatin1() + QByteArrayLiteral("\" d=\"") + pathOf(kind) +
        QByteArrayLiteral("\"/></svg>");
    QSvgRenderer renderer(svg);
    // Physical pixels: a size of 24 at the default ratio 2.0 gives a 48×48 pixmap, and qRound
    // keeps fractional ratios whole, e.g. 24 × 1.25 = 30 pixels.
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    // A new QPixmap's contents are undefined, so it is cleared first and only the path's pixels
    // get colour.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no target rectangle the renderer fills the painter's whole device, scaling the 24×24
    // view box to the pixel size.
    renderer.render(&painter);
    // Painting must end before the pixmap leaves this function and is used elsewhere.
    painter.end();
    // Set after drawing, so the pixmap reports a logical size equal to size (48 / 2.0 = 24) while
    // keeping its sharp physical pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
