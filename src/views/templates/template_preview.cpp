/*
 * Paints a card's preview with no child widgets. An e-mail template's HTML body is rendered
 * through HtmlRenderer into an image that is cached for the current size and pixel ratio. Any
 * other template's message is laid out line by line, with a white fade where it overflows.
 * setTemplate and resizeEvent clear the cache and the unavailable flag, so the next paint renders
 * again.
 */
#include "views/templates/template_preview.h"

#include "widgets/html_renderer.h"
#include "widgets/palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int kFadeHeight = 36;
constexpr qreal kLineHeight = 1.5;
} // namespace

TemplatePreview::TemplatePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("templatePreview"));
    // Each paint first fills the whole rect with white, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool TemplatePreview::hasHtml(const Template& t)
{
    // An "Email" template whose body holds no '<' falls back to its message text.
    return t.type == QLatin1String("Email") && t.htmlBody && t.htmlBody->contains(QLatin1Char('<'));
}

void TemplatePreview::setTemplate(const Template& t)
{
    m_html = hasHtml(t) ? t.htmlBody : std::nullopt;
    // Cutting the message to kMaxMessageChars bounds the layout work done on each paint.
    m_text = m_html ? QString() : t.message.left(kMaxMessageChars);
    m_rendered = QImage();
    m_unavailable = false;
    update();
}

void TemplatePreview::resizeEvent(QResizeEvent* event)
{
    m_rendered = QImage();
    m_unavailable = false;
    QWidget::resizeEvent(event);
}

QString TemplatePreview::shownText() const
{
    return m_unavailable ? HtmlRenderer::unavailableText() : m_text;
}

void TemplatePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_html) {
        const qreal dpr = devicePixelRatioF();
        // A failed render is not retried until setTemplate or a resize clears m_unavailable; a
        // good image is rendered again when only the pixel ratio changes.
        if (!m_unavailable && (m_rendered.isNull() || m_rendered.devicePixelRatio() != dpr)) {
            m_rendered = HtmlRenderer::renderPreview(*m_html, kLayoutWidth, kScale, size(), dpr);
            m_unavailable = m_rendered.isNull();
        }
        if (m_unavailable)
            HtmlRenderer::drawUnavailable(painter, rect());
        else
            painter.drawImage(0, 0, m_rendered);
        return;
    }
    paintMessage(painter);
}

void TemplatePreview::paintMessage(QPainter& painter)
{
    QFont font = this->font();
    font.setPixelSize(13);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(m_text, font);
    layout.setTextOption(option);
    const qreal lineHeight = QFontMetricsF(font).height() * kLineHeight;
    // The leading centres the glyphs in their 1.5 slot: with a 16 px font height the slot is 24 px
    // and the text starts 4 px lower.
    const qreal leading = (lineHeight - QFontMetricsF(font).height()) / 2;
    qreal y = 0;
    bool overflows = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line that would start at or below the bottom edge is not laid out, and the text counts
        // as cut off.
        if (y >= height()) {
            overflows = true;
            break;
        }
        line.setLineWidth(width());
        line.setPosition(QPointF(0, y + leading));
        y += lineHeight;
    }
    layout.endLayout();
    painter.setPen(Palette::kBodyText);
    layout.draw(&painter, QPointF(0, 0));
    // A y past the height also means the last laid-out line is partly clipped.
    if (overflows || y > height()) {
        QLinearGradient fade(0, height() - kFadeHeight, 0, height());
        QColor clear(Qt::white);
        clear.setAlpha(0);
        fade.setColorAt(0, clear);
        fade.setColorAt(1, Qt::white);
        painter.fillRect(QRect(0, height() - kFadeHeight, width(), kFadeHeight), fade);
    }
}
