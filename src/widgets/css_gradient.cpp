/*
 * Parses the arguments of a CSS linear-gradient into a direction and colour stops, and turns them
 * into a QLinearGradient for a given box. parse splits at top-level commas, reads an optional
 * leading angle or side keywords, then reads each remaining part as a colour with up to two
 * positions. brush derives the gradient line from the angle or corner and the box size, then
 * resolves unset and pixel positions into ascending fractions within 0..1.
 */
#include "widgets/css_gradient.h"

#include <QList>
#include <QtMath>

#include <cmath>

namespace {

// Splits at `separator` outside parentheses, trimming each part; empty parts are dropped.
QList<QStringView> splitTopLevel(QStringView text, bool (*isSeparator)(QChar))
{
    QList<QStringView> parts;
    int depth = 0;
    qsizetype start = 0;
    // The loop runs one past the end so the last part is flushed, and a stray ')' never drives the
    // depth below zero. For example, "rgb(1, 2, 3), red" gives "rgb(1, 2, 3)" and "red".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = qMax(0, depth - 1);
        if (end || (depth == 0 && isSeparator(c))) {
            const QStringView part = text.mid(start, i - start).trimmed();
            if (!part.isEmpty())
                parts.append(part);
            start = i + 1;
        }
    }
    return parts;
}

bool isComma(QChar c)
{
    return c == u',';
}
bool isSpaceOrSlash(QChar c)
{
    return c.isSpace() || c == u'/';
}

// A number with an optional unit; the unit's text goes to `unit`.
std::optional<qreal> number(QStringView text, QStringView* unit = nullptr)
{
    qsizetype end = 0;
    while (end < text.size() &&
           (text[end].isDigit() || text[end] == u'.' || text[end] == u'-' || text[end] == u'+' ||
            (end > 0 && (text[end] == u'e' || text[end] == u'E') && end + 1 < text.size() &&
             text[end + 1].isDigit())))
        ++end;
    bool ok = false;
    const qreal value = text.left(end).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (unit)
        *unit = text.mid(end).trimmed();
    else if (end != text.size())
        return std::nullopt;
    return value;
}

// A colour channel: 0..255 or a percentage.
std::optional<int> channel(QStringView text)
{
    QStringView unit;
    const auto value = number(text, &unit);
    if (!value)
        return std::nullopt;
    if (unit == u"%")
        return qBound(0, qRound(*value * 255 / 100), 255);
    if (!unit.isEmpty())
        return std::nullopt;
    return qBound(0, qRound(*value), 255);
}

// An alpha value: 0..1 or a percentage.
std::optional<qreal> alpha(QStringView text)
{
    QStringView unit;
    const auto value = number(text, &unit);
    if (!value)
        return std::nullopt;
    if (unit == u"%")
        return qBound(0.0, *value / 100, 1.0);
    return unit.isEmpty() ? std::optional<qreal>(qBound(0.0, *value, 1.0)) : std::nullopt;
}

std::optional<QColor> hexColor(QStringView digits)
{
    for (const QChar c : digits) {
        if (!isxdigit(c.toLatin1()))
            return std::nullopt;
    }
    const auto at = [&](qsizetype i, qsizetype n) { return digits.mid(i, n).toInt(nullptr, 16); };
    switch (digits.size()) {
    case 3:
    case 4: {
        // Short forms repeat each digit, since a digit times 17 equals the digit doubled: #f80
        // becomes 255, 136, 0.
        QColor color(at(0, 1) * 17, at(1, 1) * 17, at(2, 1) * 17);
        if (digits.size() == 4)
            color.setAlpha(at(3, 1) * 17);
        return color;
    }
    case 6:
    case 8: {
        QColor color(at(0, 2), at(2, 2), at(4, 2));
        if (digits.size() == 8)
            color.setAlpha(at(6, 2));
        return color;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QColor> functionColor(QStringView name, QStringView arguments)
{
    QList<QStringView> parts = splitTopLevel(arguments, isComma);
    // The comma form rgb(1, 2, 3) gives three parts, while the space form rgb(1 2 3 / 50%) gives
    // one, so it is split again at spaces and the slash.
    if (parts.size() == 1)
        parts = splitTopLevel(arguments, isSpaceOrSlash);
    if (parts.size() != 3 && parts.size() != 4)
        return std::nullopt;
    // A missing alpha means opaque; an unreadable one becomes -1 and fails the colour.
    const qreal a = parts.size() == 4 ? alpha(parts[3]).value_or(-1) : 1.0;
    if (a < 0)
        return std::nullopt;
    if (name == u"rgb" || name == u"rgba") {
        const auto r = channel(parts[0]), g = channel(parts[1]), b = channel(parts[2]);
        if (!r || !g || !b)
            return std::nullopt;
        QColor color(*r, *g, *b);
        color.setAlphaF(a);
        return color;
    }
    if (name == u"hsl" || name == u"hsla") {
        QStringView unit;
        const auto h = number(parts[0], &unit);
        // Saturation and lightness drop a trailing percent sign and are read as percentages.
        const auto s = number(parts[1].chopped(parts[1].endsWith(u'%') ? 1 : 0));
        const auto l = number(parts[2].chopped(parts[2].endsWith(u'%') ? 1 : 0));
        if (!h || !s || !l)
            return std::nullopt;
        // The double fmod also wraps negative hues: -90 stays -90 after the first fmod, plus 360
        // gives 270, which becomes 0.75.
        const qreal hue = std::fmod(std::fmod(*h, 360.0) + 360.0, 360.0) / 360.0;
        return QColor::fromHslF(hue, qBound(0.0, *s / 100, 1.0), qBound(0.0, *l / 100, 1.0), a);
    }
    return std::nullopt;
}

// An angle in degrees from "135deg", "0.5turn", "1.2rad", "100grad" (a bare 0 too).
std::optional<qreal> angle(QStringView text)
{
    QStringView unit;
    const auto value = number(text, &unit);
    if (!value)
        return std::nullopt;
    if (unit == u"deg")
        return *value;
    if (unit == u"turn")
        return *value * 360;
    if (unit == u"rad")
        return qRadiansToDegrees(*value);
    if (unit == u"grad")
        return *value * 0.9;
    if (unit.isEmpty() && *value == 0)
        return 0.0;
    return std::nullopt;
}

// Side keywords to a direction: x -1 left / +1 right, y -1 top / +1 bottom.
bool sides(QStringView text, int* x, int* y)
{
    *x = 0;
    *y = 0;
    // Any word other than a side or center rejects the whole phrase, and a later word on the same
    // axis overrides an earlier one.
    for (const QStringView word : splitTopLevel(text, [](QChar c) { return c.isSpace(); })) {
        if (word.compare(u"left", Qt::CaseInsensitive) == 0)
            *x = -1;
        else if (word.compare(u"right", Qt::CaseInsensitive) == 0)
            *x = 1;
        else if (word.compare(u"top", Qt::CaseInsensitive) == 0)
            *y = -1;
        else if (word.compare(u"bottom", Qt::CaseInsensitive) == 0)
            *y = 1;
        else if (word.compare(u"center", Qt::CaseInsensitive) != 0)
            return false;
    }
    return *x != 0 || *y != 0;
}

} // namespace

std::optional<QColor> CssGradient::parseColor(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(u'#'))
        return hexColor(text.mid(1));
    const qsizetype open = text.indexOf(u'(');
    if (open > 0) {
        // A function call must close at the end. The lower-cased name before '(' and the text
        // inside the parentheses go to functionColor.
        if (!text.endsWith(u')'))
            return std::nullopt;
        const QString name = text.left(open).trimmed().toString().toLower();
        return functionColor(name, text.mid(open + 1, text.size() - open - 2));
    }
    // Anything else must be a single word of letters, looked up as a colour name.
    for (const QChar c : text) {
        if (!c.isLetter())
            return std::nullopt;
    }
    if (text.compare(u"transparent", Qt::CaseInsensitive) == 0)
        return QColor(0, 0, 0, 0);
    const QColor named = QColor::fromString(text.toString().toLower());
    return named.isValid() ? std::optional<QColor>(named) : std::nullopt;
}

std::optional<CssGradient> CssGradient::parse(QStringView arguments, bool legacy)
{
    const QList<QStringView> parts = splitTopLevel(arguments, isComma);
    if (parts.isEmpty())
        return std::nullopt;
    CssGradient gradient;
    qsizetype first = 0;
    const QStringView head = parts[0];
    int x = 0, y = 0;
    if (const auto degrees = angle(head)) {
        // Prefixed forms count from the right, counter-clockwise.
        gradient.m_angle = legacy ? 90 - *degrees : *degrees;
        first = 1;
    } else if (head.startsWith(u"to ", Qt::CaseInsensitive) && sides(head.mid(3), &x, &y)) {
        first = 1;
    } else if (legacy && sides(head, &x, &y)) {
        // The prefixed forms name the side the gradient starts from.
        x = -x;
        y = -y;
        // Legacy "left" thus becomes x +1, the same as "to right".
        first = 1;
    }
    // With both axes set, the direction is a corner, kept as signs because its angle depends on
    // the box's shape. With one axis set, it maps to 90, 270, 180 or 0 degrees. With neither, the
    // default of 180 (downwards) stays.
    if (x != 0 && y != 0) {
        gradient.m_cornerX = x;
        gradient.m_cornerY = y;
    } else if (x != 0 || y != 0) {
        gradient.m_angle = x > 0 ? 90 : x < 0 ? 270 : y > 0 ? 180 : 0;
    }

    for (qsizetype i = first; i < parts.size(); ++i) {
        const QList<QStringView> words = splitTopLevel(parts[i], [](QChar c) { return c.isSpace(); });
        const auto color = parseColor(words.value(0));
        if (!color)
            return std::nullopt;
        if (words.size() == 1) {
            gradient.m_stops.append({*color, 0, Stop::Unset});
            continue;
        }
        // Only the first two positions count. A colour with two positions adds two stops of that
        // colour, which makes a solid band. Zero may be written without a unit.
        for (qsizetype w = 1; w < qMin<qsizetype>(words.size(), 3); ++w) {
            QStringView unit;
            const auto value = number(words[w], &unit);
            if (!value || (unit != u"%" && unit != u"px" && !(unit.isEmpty() && *value == 0)))
                return std::nullopt;
            if (unit == u"px")
                gradient.m_stops.append({*color, *value, Stop::Pixels});
            else
                gradient.m_stops.append({*color, *value / 100, Stop::Fraction});
        }
    }
    if (gradient.m_stops.size() < 2)
        return std::nullopt;
    return gradient;
}

QLinearGradient CssGradient::brush(const QRectF& box) const
{
    qreal dx, dy;
    if (m_cornerX != 0) {
        // Towards a corner: perpendicular to the diagonal through the two other corners.
        dx = m_cornerX * box.height();
        dy = m_cornerY * box.width();
        const qreal norm = std::hypot(dx, dy);
        dx = norm > 0 ? dx / norm : 0;
        dy = norm > 0 ? dy / norm : 1;
    } else {
        const qreal radians = qDegreesToRadians(m_angle);
        // Degrees are CSS bearings: 0 points up (negative y on screen) and 90 points right, so
        // 90deg gives (1, 0).
        dx = std::sin(radians);
        dy = -std::cos(radians);
    }
    // The length is the box projected onto the direction, so the corners meet the end colours: 200
    // at 90 degrees on a 200 by 100 box, and about 178.9 in the corner example. The minimum of 1
    // keeps the pixel division finite.
    const qreal length = qMax(1.0, std::abs(box.width() * dx) + std::abs(box.height() * dy));
    const QPointF centre = box.center();
    const QPointF half(dx * length / 2, dy * length / 2);
    QLinearGradient gradient(centre - half, centre + half);

    // Resolve positions: pixels to fractions, the first and last default to the ends, the rest spread evenly
    // between their neighbours, and none goes back before the one before it.
    QList<std::optional<qreal>> given;
    for (const Stop& stop : m_stops) {
        // Pixel positions are divided by the line's length, so 50px on a 200px line becomes 0.25.
        given.append(stop.unit == Stop::Pixels     ? std::optional<qreal>(stop.position / length)
                     : stop.unit == Stop::Fraction ? std::optional<qreal>(stop.position)
                                                   : std::nullopt);
    }
    if (!given.first())
        given.first() = 0.0;
    if (!given.last())
        given.last() = 1.0;
    QList<qreal> positions(given.size(), 0.0);
    positions[0] = *given[0];
    for (qsizetype i = 1; i < given.size(); ++i) {
        if (given[i]) {
            positions[i] = *given[i];
        } else {
            // A run of unset stops is spread evenly from the previous position to the next given
            // one: 0, unset, unset, 1 gives 1/3 and 2/3. The search ends because the last entry
            // was set above.
            qsizetype next = i;
            while (!given[next])
                ++next;
            const qreal from = positions[i - 1];
            const qreal to = qMax(from, *given[next]);
            for (qsizetype k = i; k < next; ++k)
                given[k] = from + (to - from) * (k - i + 1) / (next - i + 1);
            positions[i] = *given[i];
        }
        positions[i] = qMax(positions[i], positions[i - 1]);
    }
    // QGradient takes stops within 0..1 only: stops outside are clamped (a close enough look for e-mail).
    QGradientStops stops;
    for (qsizetype i = 0; i < m_stops.size(); ++i) {
        qreal at = qBound(0.0, positions[i], 1.0);
        // Equal or earlier positions are nudged just past the previous stop, so every stop keeps
        // its own increasing position.
        if (!stops.isEmpty() && at <= stops.last().first)
            at = qMin(1.0, stops.last().first + 1e-6);
        stops.append({at, m_stops[i].color});
    }
    gradient.setStops(stops);
    return gradient;
}
