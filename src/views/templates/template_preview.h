#pragma once

#include "models/template.h"

#include <QImage>
#include <QWidget>

// A card's preview: an e-mail template's HTML drawn at a layout width of 500 and scaled to 65 % from the
// top-left corner (clipped, not scrollable), or "Preview unavailable" when the HTML cannot be drawn; any
// other template's message text, fading out where it overflows. Paints only: no child widgets, so a grid of
// many cards stays cheap.
class TemplatePreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLayoutWidth = 500;
    static constexpr qreal kScale = 0.65;
    // The longest part of a message laid out: more never fits in a card.
    static constexpr qsizetype kMaxMessageChars = 4000;

    explicit TemplatePreview(QWidget* parent);

    void setTemplate(const Template& t);
    // An "Email" template with an HTML body that holds "<".
    static bool hasHtml(const Template& t);
    bool showsHtml() const { return m_html.has_value(); }
    // The text drawn: the message, or "Preview unavailable" once the HTML failed to draw.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintMessage(QPainter& painter);

    std::optional<QString> m_html;
    QString m_text;
    QImage m_rendered;          // the last rendering of m_html, for its size and pixel ratio
    bool m_unavailable = false; // m_html could not be drawn at this size
};
