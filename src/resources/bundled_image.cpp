#include "resources/bundled_image.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {
QSvgRenderer& renderer(const QString& name)
{
    static QHash<QString, QSvgRenderer*> renderers;
    QSvgRenderer*& r = renderers[name];
    if (!r)
        r = new QSvgRenderer(BundledImage::path(name));
    return *r;
}
} // namespace

QString BundledImage::path(const QString& name)
{
    return QStringLiteral(":/images/") + name + QStringLiteral(".svg");
}

void BundledImage::paint(QPainter& painter, const QString& name, const QRectF& target)
{
    QSvgRenderer& r = renderer(name);
    QSizeF size = r.defaultSize();
    size.scale(target.size(), Qt::KeepAspectRatio);
    const QRectF box(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    r.render(&painter, box);
}

void BundledImage::paintCover(QPainter& painter, const QString& name, const QRectF& target)
{
    QSvgRenderer& r = renderer(name);
    QSizeF size = r.defaultSize();
    size.scale(target.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF box(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    r.render(&painter, box);
    painter.restore();
}

QPixmap BundledImage::pixmap(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    QPixmap pm(size * devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, name, QRectF(QPointF(0, 0), QSizeF(pm.size())));
    }
    pm.setDevicePixelRatio(devicePixelRatio);
    return pm;
}

QPixmap BundledImage::tinted(const QString& name, const QSize& size, const QColor& color,
                             qreal devicePixelRatio)
{
    // Menu entries repaint often: keep each rendering.
    const QString key = QStringLiteral("tavri-icon:%1:%2x%3:%4:%5")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(color.rgba())
                            .arg(devicePixelRatio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = pixmap(name, size, devicePixelRatio);
    {
        QPainter p(&pm);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(pm.size()) / devicePixelRatio), color);
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon BundledImage::icon(const QString& name, const QColor& color)
{
    QIcon icon;
    icon.addPixmap(tinted(name, QSize(24, 24), color));
    icon.addPixmap(tinted(name, QSize(48, 48), color));
    return icon;
}
