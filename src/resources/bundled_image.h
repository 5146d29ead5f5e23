#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

// The pictures shipped with the application (":/images/<name>.svg"), drawn at any size.
// Single-colour icons are not here: widgets/icons.h draws them in any colour.
class BundledImage
{
public:
    static QString path(const QString& name);
    // The picture's own size; empty when it cannot be read.
    static QSize defaultSize(const QString& name);
    // The picture scaled into target, keeping its proportions.
    static void paint(QPainter& painter, const QString& name, const QRectF& target);
    // The picture scaled to cover target and cropped to it (centred).
    static void paintCover(QPainter& painter, const QString& name, const QRectF& target);
    static QPixmap pixmap(const QString& name, const QSize& size, qreal devicePixelRatio = 1.0);
};
