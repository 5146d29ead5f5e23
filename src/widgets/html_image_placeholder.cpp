/*
 * Paints a laid-out image as a box filled with Palette::kHeaderGrey and outlined in
 * Palette::kBorder, on top of what el_image itself draws.
 */
#include "widgets/html_image_placeholder.h"

#include "widgets/html_container.h"
#include "widgets/palette.h"

#include <QPainter>

HtmlImagePlaceholder::HtmlImagePlaceholder(const std::shared_ptr<litehtml::document>& doc) : el_image(doc) {}

void HtmlImagePlaceholder::draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip)
{
    el_image::draw(hdc, x, y, clip); // its background and borders
    QPainter* painter = HtmlContainer::painter(hdc);
    const QRect box(x + m_pos.x, y + m_pos.y, m_pos.width, m_pos.height);
    if (!painter || box.width() < 2 || box.height() < 2 || get_visibility() != litehtml::visibility_visible)
        return;
    painter->fillRect(box, Palette::kHeaderGrey);
    painter->setPen(Palette::kBorder);
    painter->setBrush(Qt::NoBrush);
    // The outline is inset one pixel on the right and bottom so the pen stays inside the box: a
    // 100-wide box at x 10 is outlined from 10 to 109.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
}
