#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class HtmlDocument;
class QPainter;
class QRect;

// Draws ordinary e-mail HTML (inline styles, backgrounds, gradients, borders, tables, lists, links as text)
// with litehtml on a QPainter. It loads nothing from the network or the disk (images show as empty boxes),
// runs no script and opens no link. Rendered previews are cached by their inputs (bounded by bytes), and so
// are parsed documents. A document that cannot be drawn (see HtmlDocument) gives no image: its place shows
// "Preview unavailable" (drawUnavailable). GUI thread only.
class HtmlRenderer
{
public:
    // The document laid out at `layoutWidth` pixels, scaled by `scale` from its top-left corner and clipped
    // to `size` (device-independent pixels; the image carries `devicePixelRatio`). White background. A null
    // image when the document cannot be drawn.
    static QImage renderPreview(const QString& html, int layoutWidth, qreal scale, QSize size,
                                qreal devicePixelRatio = 1.0);
    // The height of the document laid out at `layoutWidth` (0 when it cannot be drawn).
    static int documentHeight(const QString& html, int layoutWidth);
    // The whole document laid out at `layoutWidth`, unscaled (at most kMaxDocumentHeight pixels high); null
    // when it cannot be drawn.
    static QImage renderDocument(const QString& html, int layoutWidth, qreal devicePixelRatio = 1.0);

    // "Preview unavailable", grey and centred in `area`, in place of a document that cannot be drawn.
    static void drawUnavailable(QPainter& painter, const QRect& area);
    static QString unavailableText() { return QStringLiteral("Preview unavailable"); }

    // The parsed document of `html`, shared with the cache (its layout width is whoever laid it out last).
    static std::shared_ptr<HtmlDocument> document(const QString& html);
    // Drops every cache the renderer keeps: rendered previews, parsed documents and the style sheets made
    // for them (sign-out, tests).
    static void clearCache();

    static constexpr int kMaxDocumentHeight = 16384;
};
