#include "widgets/html_view.h"

#include "widgets/html_renderer.h"

#include <QPainter>
#include <QScrollBar>

HtmlView::HtmlView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
}

void HtmlView::setHtml(const QString& html)
{
    m_html = html;
    relayout();
}

void HtmlView::setDocumentMargin(int margin)
{
    m_margin = margin;
    relayout();
}

void HtmlView::relayout()
{
    const int width = qMax(1, viewport()->width() - 2 * m_margin);
    m_image = HtmlRenderer::renderDocument(m_html, width, devicePixelRatioF());
    const int height = int(m_image.height() / m_image.devicePixelRatio()) + 2 * m_margin;
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void HtmlView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void HtmlView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.drawImage(QPoint(m_margin, m_margin - verticalScrollBar()->value()), m_image);
}
