/*
 * Renders the white single-colour SVG icons of the resources in a chosen colour and size. Each
 * rendering is kept in QPixmapCache under a key of name, colour, size and pixel ratio. icon()
 * gathers several exact renderings into one QIcon, and the button helpers add a transparent gap to
 * the right of a pixmap for the label.
 */
#include "widgets/icons.h"

#include "resources/svg_renderers.h"

#include <QDir>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {
QString pathOf(const QString& name)
{
    return QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
}
} // namespace

QPixmap Icons::pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio)
{
    // The colour goes in as ARGB hex, so one icon in two alphas gets two entries; an evicted entry
    // is simply rendered again.
    const QString key = QStringLiteral("tavri-icon:%1:%2:%3:%4")
                            .arg(name)
                            .arg(color.name(QColor::HexArgb))
                            .arg(size)
                            .arg(devicePixelRatio);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    QSvgRenderer* renderer = SvgRenderers::of(pathOf(name));
    if (!renderer)
        return {};
    // Painted in device pixels: size 18 at ratio 2.0 gives 36 by 36.
    const int pixels = qRound(size * devicePixelRatio);
    result = QPixmap(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&painter);
    // The file draws in white: keep its shape, take the colour (and its alpha).
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(0, 0, pixels, pixels), color);
    painter.end();
    // Set only after painting, so the pixmap reports its logical size, 18 in that example.
    result.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, result);
    return result;
}

QIcon Icons::icon(const QString& name, const QColor& color)
{
    // Exact renderings for ordinary and high-density screens: a scaled one would blur the thin lines.
    QIcon icon;
    for (const int size : {16, 18, 20, 24}) {
        icon.addPixmap(pixmap(name, color, size, 1.0));
        icon.addPixmap(pixmap(name, color, size, 2.0));
    }
    return icon;
}

QIcon Icons::buttonIcon(const QString& name, const QColor& color)
{
    return withLabelGap(pixmap(name, color, kButtonIconSize));
}

QIcon Icons::withLabelGap(const QPixmap& source)
{
    const qreal ratio = source.devicePixelRatio();
    // With buttonIcon's default ratio of 2.0 this is 48 by 36 pixels, or 24 by 18 logical. The
    // source fills the left 18 by 18, and the 6 to its right stay transparent.
    QPixmap padded(qRound((kButtonIconSize + kButtonIconGap) * ratio), qRound(kButtonIconSize * ratio));
    padded.fill(Qt::transparent);
    padded.setDevicePixelRatio(ratio);
    QPainter painter(&padded);
    painter.drawPixmap(QRectF(0, 0, kButtonIconSize, kButtonIconSize), source, QRectF(source.rect()));
    painter.end();
    return QIcon(padded);
}

QStringList Icons::names()
{
    QStringList names;
    // Dropping ".svg" gives the names that pixmap() takes.
    for (const QString& file :
         QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files))
        names.append(file.chopped(4));
    names.sort();
    return names;
}
