/*
 * Implements litehtml's document container with Qt fonts and QPainter, so HTML previews render
 * without a browser. Each font is a heap FontHandle whose address serves as litehtml's font
 * handle, and it caches shaped words so text_width and draw_text shape each word only once.
 * set_clip and del_clip act on the painter given to beginDraw, and endDraw unwinds whatever clips
 * remain. Nothing external is loaded: images stay empty, linked and imported style sheets are
 * dropped, and gradients come only from the list given at construction. The viewport is
 * m_viewportWidth wide and 800 high.
 */
#include "widgets/html_container.h"

#include "widgets/html_image_placeholder.h"
#include "widgets/html_preprocessor.h"
#include "widgets/html_renamed_element.h"
#include "widgets/html_root_element.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// A word shaped once: its advance for the layout and its glyphs for drawing (no shaping at draw time).
struct ShapedText
{
    // Rounded to whole pixels because litehtml measures text in integers.
    int width = 0;
    // Kept so draw_text can put the glyph runs' line top above the baseline.
    qreal ascent = 0;
    QList<QGlyphRun> glyphs;
};

// A font handle given to litehtml: the QFont, its metrics and the words shaped with it.
struct FontHandle
{
    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, ShapedText> words;

    const ShapedText& shape(const char* text)
    {
        // Keyed on the exact UTF-8 bytes; the cache grows with each distinct word and is freed
        // with its handle in delete_font.
        std::string key(text);
        const auto found = words.find(key);
        if (found != words.end())
            return found->second;
        QTextLayout layout(QString::fromUtf8(text), font);
        QTextOption option;
        // No wrapping, so the whole word is laid out as a single line.
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        ShapedText shaped;
        // When no valid line is produced, the word keeps width 0 and has no glyphs to draw.
        if (line.isValid()) {
            shaped.width = qRound(line.horizontalAdvance());
            shaped.ascent = line.ascent();
            shaped.glyphs = layout.glyphRuns();
        }
        // The returned reference stays valid as more words are added, because unordered_map does
        // not move its elements on rehash.
        return words.emplace(std::move(key), std::move(shaped)).first->second;
    }
};

FontHandle* fontOf(litehtml::uint_ptr handle)
{
    // Reverses the cast that create_font used to hand the handle out.
    return reinterpret_cast<FontHandle*>(handle);
}

QColor toColor(const litehtml::web_color& color)
{
    return QColor(color.red, color.green, color.blue, color.alpha);
}

QRectF toRect(const litehtml::position& pos)
{
    return QRectF(pos.x, pos.y, pos.width, pos.height);
}

// "Arial, 'Helvetica Neue', sans-serif" -> the family names without quotes.
QStringList families(const char* faceName)
{
    QStringList names;
    for (const QString& part : QString::fromUtf8(faceName).split(u',', Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        // Strips one pair of matching quotes: "'Helvetica Neue'" gives Helvetica Neue, while
        // mismatched quotes are kept as typed.
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') &&
            name.back() == name.front())
            name = name.mid(1, name.size() - 2).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

bool hasRadius(const litehtml::border_radiuses& r)
{
    return r.top_left_x || r.top_left_y || r.top_right_x || r.top_right_y || r.bottom_right_x ||
           r.bottom_right_y || r.bottom_left_x || r.bottom_left_y;
}

// A rectangle with elliptical corners, the radii scaled down together when they do not fit (as CSS does).
QPainterPath roundedPath(const QRectF& rect, const litehtml::border_radiuses& radius)
{
    qreal tlx = radius.top_left_x, tly = radius.top_left_y, trx = radius.top_right_x,
          try_ = radius.top_right_y;
    qreal brx = radius.bottom_right_x, bry = radius.bottom_right_y, blx = radius.bottom_left_x,
          bly = radius.bottom_left_y;
    qreal factor = 1;
    const auto fit = [&factor](qreal length, qreal sum) {
        // Takes the smallest ratio over the four edges. Example: width 100 with top radii 80 and
        // 70 gives 100/150, so every radius is scaled to about two thirds, making 53.3 and 46.7.
        if (sum > 0 && length / sum < factor)
            factor = length / sum;
    };
    fit(rect.width(), tlx + trx);
    fit(rect.width(), blx + brx);
    fit(rect.height(), tly + bly);
    fit(rect.height(), try_ + bry);
    for (qreal* r : {&tlx, &tly, &trx, &try_, &brx, &bry, &blx, &bly})
        *r = qMax(0.0, *r * factor);

    QPainterPath path;
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    path.moveTo(l + tlx, t);
    path.lineTo(r - trx, t);
    // A corner gets an arc only when both of its radii are positive; otherwise it stays square.
    if (trx > 0 && try_ > 0)
        path.arcTo(r - 2 * trx, t, 2 * trx, 2 * try_, 90, -90);
    path.lineTo(r, b - bry);
    if (brx > 0 && bry > 0)
        path.arcTo(r - 2 * brx, b - 2 * bry, 2 * brx, 2 * bry, 0, -90);
    path.lineTo(l + blx, b);
    if (blx > 0 && bly > 0)
        path.arcTo(l, b - 2 * bly, 2 * blx, 2 * bly, 270, -90);
    path.lineTo(l, t + tly);
    if (tlx > 0 && tly > 0)
        path.arcTo(l, t, 2 * tlx, 2 * tly, 180, -90);
    path.closeSubpath();
    return path;
}

litehtml::border_radiuses shrunk(litehtml::border_radiuses radius, const litehtml::borders& borders)
{
    litehtml::margins widths;
    widths.left = borders.left.width;
    widths.right = borders.right.width;
    widths.top = borders.top.width;
    widths.bottom = borders.bottom.width;
    // The inner edge's radius is the outer radius minus the border width on that side; results
    // below zero are clamped later in roundedPath.
    radius -= widths;
    return radius;
}

bool visible(const litehtml::border& border)
{
    return border.width > 0 && border.style != litehtml::border_style_none &&
           border.style != litehtml::border_style_hidden && border.color.alpha > 0;
}

bool sameSide(const litehtml::border& a, const litehtml::border& b)
{
    // Sides match only when width, style and all four colour channels are exactly equal.
    return a.width == b.width && a.style == b.style && a.color.red == b.color.red &&
           a.color.green == b.color.green && a.color.blue == b.color.blue && a.color.alpha == b.color.alpha;
}

// One side of a border as the trapezoid between the outer and inner edges.
QPolygonF sidePolygon(const QRectF& outer, const QRectF& inner, int side)
{
    switch (side) {
    case 0: // top
        // Side numbers 0 to 3 follow the same top, right, bottom, left order as the sides array in
        // draw_borders.
        return QPolygonF({outer.topLeft(), outer.topRight(), inner.topRight(), inner.topLeft()});
    case 1: // right
        return QPolygonF({outer.topRight(), outer.bottomRight(), inner.bottomRight(), inner.topRight()});
    case 2: // bottom
        return QPolygonF({outer.bottomRight(), outer.bottomLeft(), inner.bottomLeft(), inner.bottomRight()});
    default: // left
        return QPolygonF({outer.bottomLeft(), outer.topLeft(), inner.topLeft(), inner.bottomLeft()});
    }
}

} // namespace

HtmlContainer::HtmlContainer(QList<CssGradient> gradients) : m_gradients(std::move(gradients)) {}

HtmlContainer::~HtmlContainer() = default;

void HtmlContainer::beginDraw(QPainter* painter)
{
    m_painter = painter;
    // A fresh draw starts with no clips of its own on the painter.
    m_clipDepth = 0;
}

void HtmlContainer::endDraw()
{
    // Restores once for every clip set_clip pushed, so the caller gets the painter back in its
    // state from before the draw.
    while (m_clipDepth > 0)
        del_clip();
    m_painter = nullptr;
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm)
{
    QFont font;
    QStringList names = families(faceName);
    // An empty face list, or one holding only quotes and commas, falls back to the default
    // "sans-serif".
    if (names.isEmpty())
        names.append(QString::fromUtf8(get_default_font_name()));
    font.setFamilies(names);
    // Never below one pixel, since a zero or negative pixel size is not usable.
    font.setPixelSize(qMax(1, size));
    // CSS weights map directly onto QFont::Weight values, clamped to the 100 to 900 range.
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setItalic(italic == litehtml::fontStyleItalic);
    font.setUnderline(decoration & litehtml::font_decoration_underline);
    font.setStrikeOut(decoration & litehtml::font_decoration_linethrough);
    font.setOverline(decoration & litehtml::font_decoration_overline);
    // Layout is in whole pixels: glyph positions must not depend on the screen's hinting.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Owned through litehtml's handle until delete_font deletes it.
    auto* handle = new FontHandle{font, QFontMetrics(font), {}};
    if (fm) {
        fm->ascent = handle->metrics.ascent();
        fm->descent = handle->metrics.descent();
        fm->height = handle->metrics.height();
        fm->x_height = handle->metrics.xHeight();
        // Spaces are drawn when they carry a line (underline, strike-out).
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    return reinterpret_cast<litehtml::uint_ptr>(handle);
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont)
{
    delete fontOf(hFont);
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    FontHandle* font = fontOf(hFont);
    // A null font or text measures 0.
    return font && text ? font->shape(text).width : 0;
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos)
{
    FontHandle* font = fontOf(hFont);
    QPainter* p = painter(hdc);
    if (!font || !p || !text)
        return;
    const ShapedText& shaped = font->shape(text);
    p->setPen(toColor(color));
    // The box bottom minus the descent is the baseline, and the glyph runs sit with their line top
    // at the origin. Example: bottom 40, descent 4 and ascent 12 give origin y 24 and a baseline
    // at 36.
    const QPointF origin(pos.x, pos.bottom() - font->metrics.descent() - shaped.ascent);
    for (const QGlyphRun& run : shaped.glyphs)
        p->drawGlyphRun(origin, run);
}

int HtmlContainer::pt_to_px(int pt) const
{
    // Integer arithmetic at 96 pixels per inch: 12 pt gives 16 px, and 10 pt gives 13, truncated.
    return pt * 96 / 72;
}

int HtmlContainer::get_default_font_size() const
{
    return 16;
}

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const
{
    return "sans-serif";
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    QPainter* p = painter(hdc);
    if (!p)
        return;
    const QColor color = toColor(marker.color);
    const QRectF box = toRect(marker.pos);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        p->setPen(QPen(color, 1));
        p->setBrush(Qt::NoBrush);
        // Inset by half a pixel so the one-pixel stroke stays inside the marker box.
        p->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case litehtml::list_style_type_disc:
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawEllipse(box);
        break;
    case litehtml::list_style_type_square:
        p->fillRect(box, color);
        break;
    default:
        // Numbered and lettered markers are text that litehtml lays out and draws itself.
        break;
    }
    p->restore();
}

void HtmlContainer::load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool)
{
    // Nothing is ever fetched: remote, file and relative images stay empty boxes.
}

void HtmlContainer::get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz)
{
    sz.width = 0;
    sz.height = 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    QPainter* p = painter(hdc);
    if (!p)
        return;
    // A background image that names one of the given gradients is painted from m_gradients; an
    // index out of range counts as no gradient.
    const int gradient = HtmlPreprocessor::gradientIndex(bg.image.c_str());
    const bool drawGradient = gradient >= 0 && gradient < m_gradients.size();
    // A fully transparent colour with no gradient paints nothing.
    if (bg.color.alpha == 0 && !drawGradient)
        return;
    const QRectF clip = toRect(bg.clip_box);
    const QRectF border = toRect(bg.border_box);
    const QBrush brush =
        drawGradient ? QBrush(m_gradients[gradient].brush(toRect(bg.origin_box))) : QBrush(toColor(bg.color));
    if (!hasRadius(bg.border_radius)) {
        // An empty border box leaves the clip box alone as the fill area.
        p->fillRect(clip.intersected(border.isEmpty() ? clip : border), brush);
        return;
    }
    QPainterPath shape = roundedPath(border, bg.border_radius);
    // The clip is intersected only when it does not already contain the whole rounded shape.
    if (!clip.contains(border)) {
        QPainterPath clipPath;
        clipPath.addRect(clip);
        shape = shape.intersected(clipPath);
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(shape, brush);
    p->restore();
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool)
{
    QPainter* p = painter(hdc);
    const litehtml::border* sides[] = {&borders.top, &borders.right, &borders.bottom, &borders.left};
    // With no visible side, nothing is drawn and the painter is not saved.
    if (!p || std::none_of(std::begin(sides), std::end(sides), [](auto* side) { return visible(*side); }))
        return;
    const QRectF outer = toRect(draw_pos);
    // The inner rectangle is the padding edge: the outer box reduced by each side's border width.
    const QRectF inner =
        outer.adjusted(borders.left.width, borders.top.width, -borders.right.width, -borders.bottom.width);
    const bool rounded = hasRadius(borders.radius);
    p->save();
    // Antialiasing only for rounded borders, so square borders stay on whole pixels.
    p->setRenderHint(QPainter::Antialiasing, rounded);
    const bool uniform = sameSide(borders.top, borders.right) && sameSide(borders.top, borders.bottom) &&
                         sameSide(borders.top, borders.left);
    const auto solidLike = [](const litehtml::border& side) {
        return side.style != litehtml::border_style_dashed && side.style != litehtml::border_style_dotted &&
               side.style != litehtml::border_style_double;
    };
    // A uniform border in any style other than dashed, dotted or double is filled as one ring in
    // the top colour; the odd-even rule keeps only the area between the outer and inner paths.
    if (uniform && solidLike(borders.top)) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        if (rounded) {
            ring.addPath(roundedPath(outer, borders.radius));
            ring.addPath(roundedPath(inner, shrunk(borders.radius, borders)));
        } else {
            ring.addRect(outer);
            ring.addRect(inner);
        }
        p->fillPath(ring, toColor(borders.top.color));
        p->restore();
        return;
    }
    if (rounded) {
        QPainterPath ring;
        ring.setFillRule(Qt::OddEvenFill);
        ring.addPath(roundedPath(outer, borders.radius));
        ring.addPath(roundedPath(inner, shrunk(borders.radius, borders)));
        // Clipping to the ring makes the per-side lines and trapezoids below follow the rounded
        // corners.
        p->setClipPath(ring, Qt::IntersectClip);
    }
    for (int i = 0; i < 4; ++i) {
        const litehtml::border& side = *sides[i];
        if (!visible(side))
            continue;
        const QColor color = toColor(side.color);
        if (side.style == litehtml::border_style_dashed || side.style == litehtml::border_style_dotted) {
            // A line along the middle of the side.
            const qreal half = side.width / 2.0;
            QLineF line;
            switch (i) {
            case 0:
                line = QLineF(outer.left(), outer.top() + half, outer.right(), outer.top() + half);
                break;
            case 1:
                line = QLineF(outer.right() - half, outer.top(), outer.right() - half, outer.bottom());
                break;
            case 2:
                line = QLineF(outer.left(), outer.bottom() - half, outer.right(), outer.bottom() - half);
                break;
            default:
                line = QLineF(outer.left() + half, outer.top(), outer.left() + half, outer.bottom());
                break;
            }
            QPen pen(color, side.width,
                     side.style == litehtml::border_style_dashed ? Qt::DashLine : Qt::DotLine, Qt::FlatCap);
            p->setPen(pen);
            p->drawLine(line);
        } else if (side.style == litehtml::border_style_double && side.width >= 3) {
            // Two lines of a third of the width each.
            const qreal third = side.width / 3.0;
            // Example for a top width of 6: third is 2. The outer band from 0 to 2 and the inner
            // band from 4 to 6 are filled, leaving a 2-pixel gap between them.
            const QMarginsF step(i == 3 ? third : 0, i == 0 ? third : 0, i == 1 ? third : 0,
                                 i == 2 ? third : 0);
            const QRectF middleOut = outer - step;
            const QRectF middleIn = inner + step;
            p->setPen(Qt::NoPen);
            p->setBrush(color);
            p->drawPolygon(sidePolygon(outer, middleOut, i));
            p->drawPolygon(sidePolygon(middleIn, inner, i));
        } else {
            p->setPen(Qt::NoPen);
            p->setBrush(color);
            p->drawPolygon(sidePolygon(outer, inner, i));
        }
    }
    p->restore();
}

void HtmlContainer::set_caption(const litehtml::tchar_t*) {}

void HtmlContainer::set_base_url(const litehtml::tchar_t*) {}

void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&)
{
    // Linked style sheets are not loaded.
}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&)
{
    // A preview opens no link.
}

void HtmlContainer::set_cursor(const litehtml::tchar_t*) {}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    QString value = QString::fromUtf8(text.c_str());
    switch (tt) {
    case litehtml::text_transform_uppercase:
        value = value.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        value = value.toLower();
        break;
    case litehtml::text_transform_capitalize:
        // Only the first character of the whole text is capitalised, not each word.
        if (!value.isEmpty())
            value[0] = value[0].toUpper();
        break;
    default:
        return;
    }
    // The result is written back as UTF-8.
    text = value.toStdString();
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring&, litehtml::tstring&)
{
    // Imported style sheets are never loaded.
    text.clear();
}

void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                             bool valid_x, bool valid_y)
{
    if (!m_painter)
        return;
    // Equals 16777216 pixels; an axis litehtml marks as not valid is clipped to this span on both
    // sides, so it is effectively not clipped.
    constexpr int kUnbounded = 1 << 24;
    QRectF rect = toRect(pos);
    if (!valid_x)
        rect.setLeft(-kUnbounded), rect.setRight(kUnbounded);
    if (!valid_y)
        rect.setTop(-kUnbounded), rect.setBottom(kUnbounded);
    // Each clip saves the painter state, and del_clip restores it; m_clipDepth counts the saves so
    // that endDraw can undo the rest.
    m_painter->save();
    ++m_clipDepth;
    // A rounded clip is used only when both axes are bounded; otherwise a plain rectangle is used.
    if (hasRadius(bdr_radius) && valid_x && valid_y)
        m_painter->setClipPath(roundedPath(rect, bdr_radius), Qt::IntersectClip);
    else
        m_painter->setClipRect(rect, Qt::IntersectClip);
}

void HtmlContainer::del_clip()
{
    // Calls with no painter, or with no matching set_clip, are ignored, so the painter's save
    // stack is never popped below the draw's own level.
    if (!m_painter || m_clipDepth == 0)
        return;
    m_painter->restore();
    --m_clipDepth;
}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    // The client area always has a fixed height of 800, matching the media height below.
    client = litehtml::position(0, 0, m_viewportWidth, 800);
}

std::shared_ptr<litehtml::element>
HtmlContainer::create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map&,
                              const std::shared_ptr<litehtml::document>& doc)
{
    // img tags get the placeholder element, html gets the root element, and renamed formatting
    // tags become anchor, font or plain tag elements. Any other tag returns null, so litehtml
    // builds its own element.
    if (tag_name && std::strcmp(tag_name, "img") == 0)
        return std::make_shared<HtmlImagePlaceholder>(doc);
    if (tag_name && std::strcmp(tag_name, "html") == 0)
        return std::make_shared<HtmlRootElement>(doc);
    const QString formatting = HtmlPreprocessor::renamedFormatting(tag_name);
    if (formatting == u"a")
        return std::make_shared<HtmlRenamedElement<litehtml::el_anchor>>(doc);
    if (formatting == u"font")
        return std::make_shared<HtmlRenamedElement<litehtml::el_font>>(doc);
    if (!formatting.isEmpty())
        return std::make_shared<HtmlRenamedElement<litehtml::html_tag>>(doc);
    return nullptr; // litehtml's own elements (a script element is kept as text, never run)
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = m_viewportWidth;
    media.height = 800;
    media.device_width = m_viewportWidth;
    media.device_height = 800;
    // Reports 8 bits per colour channel and 256 palette entries for media queries at 96 dpi.
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    // Always English with no culture, for language-dependent CSS.
    language = "en";
    culture.clear();
}
