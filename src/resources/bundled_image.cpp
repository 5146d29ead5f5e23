/*
 * Draws the SVG pictures bundled under ":/images/" by name, each through the cached renderer from
 * SvgRenderers, so a file is parsed only once. paint fits the picture inside a rectangle,
 * paintCover fills the rectangle and clips the overflow, and pixmap paints into a transparent
 * pixmap for a device pixel ratio. A missing or invalid file draws nothing and reports an empty
 * size.
 */
#include "resources/bundled_image.h"

#include "resources/svg_renderers.h"

#include <QPainter>
#include <QSvgRenderer>

QString BundledImage::path(const QString& name)
{
    // Example: "app_icon" gives ":/images/app_icon.svg".
    return QStringLiteral(":/images/") + name + QStringLiteral(".svg");
}

QSize BundledImage::defaultSize(const QString& name)
{
    const QSvgRenderer* r = SvgRenderers::of(path(name));
    return r ? r->defaultSize() : QSize();
}

void BundledImage::paint(QPainter& painter, const QString& name, const QRectF& target)
{
    QSvgRenderer* r = SvgRenderers::of(path(name));
    if (!r)
        return;
    QSizeF size = r->defaultSize();
    size.scale(target.size(), Qt::KeepAspectRatio);
    // Centres the scaled size on target: a 100x50 picture in a 200x200 target scales to 200x100,
    // and its box starts 50 below the top.
    const QRectF box(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    r->render(&painter, box);
}

void BundledImage::paintCover(QPainter& painter, const QString& name, const QRectF& target)
{
    QSvgRenderer* r = SvgRenderers::of(path(name));
    if (!r)
        return;
    QSizeF size = r->defaultSize();
    size.scale(target.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF box(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // Expanding scaling overshoots one side; the clip cuts it off, and save/restore keeps that
    // clip off the caller's painter.
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    r->render(&painter, box);
    painter.restore();
}

QPixmap BundledImage::pixmap(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    // Painted in device pixels: 32x32 at ratio 2.0 gives 64x64 pixels, and setting the ratio
    // afterwards makes it report 32x32.
    QPixmap pm(size * devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        // The painter ends with this block, before the ratio is changed and the pixmap is
        // returned.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, name, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}
