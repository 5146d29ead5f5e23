#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Draws ordinary e-mail HTML (inline styles, backgrounds, borders, tables, lists, links as text) with
// litehtml on a QPainter. It loads nothing from the network or the disk (images show as empty boxes), runs
// no script and opens no link. Rendered previews are cached by their inputs.
class HtmlRenderer
{
public:
    // The document laid out at `layoutWidth` pixels, scaled by `scale` from its top-left corner and clipped
    // to `size` (device-independent pixels; the image carries `devicePixelRatio`). White background.
    static QImage renderPreview(const QString& html, int layoutWidth, qreal scale, QSize size,
                                qreal devicePixelRatio = 1.0);
    // The height of the document laid out at `layoutWidth`.
    static int documentHeight(const QString& html, int layoutWidth);
    // The whole document laid out at `layoutWidth`, unscaled.
    static QImage renderDocument(const QString& html, int layoutWidth, qreal devicePixelRatio = 1.0);
};
