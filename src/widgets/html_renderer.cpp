#include "widgets/html_renderer.h"

#include <QPainter>
#include <QRegularExpression>

namespace {
// Until the litehtml container lands: the text of the document on white.
QString plainText(const QString& html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(tags);
    return text.simplified();
}
} // namespace

QImage HtmlRenderer::renderPreview(const QString& html, int layoutWidth, qreal scale, QSize size,
                                   qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.drawText(QRect(0, 0, layoutWidth, int(size.height() / scale)), Qt::TextWordWrap, plainText(html));
    return image;
}

int HtmlRenderer::documentHeight(const QString& html, int layoutWidth)
{
    return renderDocument(html, layoutWidth).height();
}

QImage HtmlRenderer::renderDocument(const QString& html, int layoutWidth, qreal devicePixelRatio)
{
    return renderPreview(html, layoutWidth, 1.0, QSize(layoutWidth, 400), devicePixelRatio);
}
