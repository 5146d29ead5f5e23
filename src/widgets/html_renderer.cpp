/*
 * Renders HTML to images through two process-wide QCache instances: one holds parsed HtmlDocument
 * objects keyed by the text, the other finished images keyed by every input of renderPreview.
 * renderPreview gets the document through document(), lays it out, draws it with QPainter and
 * caches the image, including a null image for a document that cannot be drawn. renderDocument and
 * documentHeight reuse these same paths.
 */
#include "widgets/html_renderer.h"

#include "widgets/html_document.h"
#include "widgets/palette.h"

#include <QCache>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

constexpr qsizetype kPreviewCacheBytes = 64 * 1024 * 1024;
constexpr qsizetype kDocumentCacheBytes = 32 * 1024 * 1024;

struct PreviewKey
{
    QString html; // shares the caller's text: no copy
    int layoutWidth;
    qreal scale;
    QSize size;
    qreal devicePixelRatio;
    bool operator==(const PreviewKey&) const = default;
};

size_t qHash(const PreviewKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.html, key.layoutWidth, key.scale, key.size.width(), key.size.height(),
                      key.devicePixelRatio);
}

// The caches count bytes; a QCache costs are ints, so they count kilobytes.
int kilobytes(qsizetype bytes)
{
    // Adding 1 gives every entry a nonzero cost: 0 bytes costs 1, and 64 MiB gives 65537.
    return int(qMin<qsizetype>(bytes / 1024 + 1, INT_MAX));
}

QCache<PreviewKey, QImage>& previews()
{
    static QCache<PreviewKey, QImage> cache(kilobytes(kPreviewCacheBytes));
    return cache;
}

QCache<QString, std::shared_ptr<HtmlDocument>>& documents()
{
    static QCache<QString, std::shared_ptr<HtmlDocument>> cache(kilobytes(kDocumentCacheBytes));
    return cache;
}

} // namespace

std::shared_ptr<HtmlDocument> HtmlRenderer::document(const QString& html)
{
    if (auto* cached = documents().object(html))
        return *cached;
    auto document = std::shared_ptr<HtmlDocument>(HtmlDocument::create(html));
    // QCache deletes an entry at once when its cost exceeds the whole budget; the local shared_ptr
    // keeps the document alive for the caller either way.
    documents().insert(html, new std::shared_ptr<HtmlDocument>(document), kilobytes(document->cost()));
    return document;
}

void HtmlRenderer::clearCache()
{
    previews().clear();
    documents().clear();
    HtmlDocument::clearStyleCache();
}

void HtmlRenderer::drawUnavailable(QPainter& painter, const QRect& area)
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Palette::kHintGrey);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, unavailableText());
    painter.restore();
}

QImage HtmlRenderer::renderPreview(const QString& html, int layoutWidth, qreal scale, QSize size,
                                   qreal devicePixelRatio)
{
    if (size.isEmpty() || scale <= 0 || devicePixelRatio <= 0)
        return {};
    PreviewKey key{html, layoutWidth, scale, size, devicePixelRatio};
    if (const QImage* cached = previews().object(key))
        return *cached;

    const std::shared_ptr<HtmlDocument> parsed = document(html);
    parsed->layout(layoutWidth);
    if (!parsed->isDrawable()) {
        // A cached null image lets later calls return null without laying the document out again.
        previews().insert(std::move(key), new QImage(), 1);
        return {};
    }
    // The image is in device pixels: 300×200 at ratio 1.5 gives 450×300.
    QImage image(QSize(qCeil(size.width() * devicePixelRatio), qCeil(size.height() * devicePixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        // The clip is in document pixels: a 300-wide preview at scale 0.5 shows 600 document
        // pixels.
        const QRect visible(0, 0, qCeil(size.width() / scale), qCeil(size.height() / scale));
        painter.setClipRect(visible);
        parsed->draw(painter, visible);
    }
    // Drawability is checked again after drawing, so an image drawn from a document that is no
    // longer drawable is not kept.
    if (!parsed->isDrawable()) {
        previews().insert(std::move(key), new QImage(), 1);
        return {};
    }
    // The cost counts the text too, since the key holds it.
    const int cost = kilobytes(image.sizeInBytes() + html.size() * qsizetype(sizeof(QChar)));
    previews().insert(std::move(key), new QImage(image), cost);
    return image;
}

int HtmlRenderer::documentHeight(const QString& html, int layoutWidth)
{
    return document(html)->layout(layoutWidth);
}

QImage HtmlRenderer::renderDocument(const QString& html, int layoutWidth, qreal devicePixelRatio)
{
    if (!document(html)->isDrawable())
        return {};
    // The height is kept between 1 and kMaxDocumentHeight and the width is at least 1, because
    // renderPreview rejects an empty size.
    const int height = qBound(1, documentHeight(html, layoutWidth), kMaxDocumentHeight);
    return renderPreview(html, layoutWidth, 1.0, QSize(qMax(1, layoutWidth), height), devicePixelRatio);
}
