/*
 * Keeps one HtmlDocument for the current text and fits it into the scroll area. setHtml parses;
 * relayout lays out to the viewport's width less the margins and sizes both scroll bars from the
 * result. paintEvent shifts the painter by the margin and the scroll offsets and passes the
 * document only the damaged rectangle, in document coordinates.
 */
#include "widgets/html_view.h"

#include "widgets/html_document.h"
#include "widgets/html_renderer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

HtmlView::HtmlView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    // A document for the empty text, so the size and paint calls have one before the first
    // setHtml.
    m_document = HtmlDocument::create(QString());
}

HtmlView::~HtmlView() = default;

void HtmlView::setHtml(const QString& html)
{
    if (html == m_html)
        return;
    m_html = html;
    m_document = HtmlDocument::create(html);
    relayout();
}

void HtmlView::setDocumentMargin(int margin)
{
    m_margin = qMax(0, margin);
    relayout();
}

QSize HtmlView::documentSize() const
{
    return QSize(m_document->width(), m_document->height());
}

bool HtmlView::isDrawable() const
{
    return m_document->isDrawable();
}

void HtmlView::relayout()
{
    // A 500-pixel viewport with margin 16 lays out at 468, and at least 1 when the margins fill
    // the viewport. The vertical range is the height plus both margins, less what the viewport
    // shows.
    const int width = qMax(1, viewport()->width() - 2 * m_margin);
    const int height = m_document->layout(width);
    // litehtml reports the content's own width, which a fixed-width table can make wider than the view.
    const int contentWidth = qMax(width, m_document->width()) + 2 * m_margin;
    verticalScrollBar()->setRange(0, qMax(0, height + 2 * m_margin - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, qMax(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    viewport()->update();
}

void HtmlView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void HtmlView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (!m_document->isDrawable()) {
        HtmlRenderer::drawUnavailable(painter, viewport()->rect());
        return;
    }
    // With margin 10 and a vertical scroll of 100, the origin is (10, -90), and an update of (0,
    // 0, w, h) asks the document for (-10, 90, w, h).
    const QPoint origin(m_margin - horizontalScrollBar()->value(), m_margin - verticalScrollBar()->value());
    painter.translate(origin);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_document->draw(painter, event->rect().translated(-origin));
}
