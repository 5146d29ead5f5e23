#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QRectF>
#include <QStringView>

#include <optional>

// A CSS linear-gradient() background: its direction and colour stops, drawn with a QLinearGradient over a
// box. Reads the usual forms: an angle ("135deg", "0.25turn", "1rad"), "to right" / "to bottom left",
// the legacy prefixed forms ("-webkit-linear-gradient(left, ...)"), and two or more stops of #hex, rgb(),
// rgba(), hsl() or named colours, each with an optional percentage or pixel position.
class CssGradient
{
public:
    // The arguments between the parentheses of linear-gradient(...); none when they make no gradient.
    static std::optional<CssGradient> parse(QStringView arguments, bool legacy = false);
    // A CSS colour value (#rgb, #rgba, #rrggbb, #rrggbbaa, rgb(), rgba(), hsl(), hsla(), a name).
    static std::optional<QColor> parseColor(QStringView text);

    // The gradient laid over `box` the way a browser lays it: the gradient line through the box's centre at
    // the angle, long enough for the corners to take the first and last colours.
    QLinearGradient brush(const QRectF& box) const;
    QColor firstColor() const { return m_stops.isEmpty() ? QColor() : m_stops.first().color; }

private:
    // The direction: an angle in degrees (0 up, 90 right), or towards a corner (signs of x and y).
    qreal m_angle = 180;
    int m_cornerX = 0;
    int m_cornerY = 0;
    struct Stop
    {
        enum Unit
        {
            Unset,
            Fraction,
            Pixels
        };
        QColor color;
        qreal position = 0;
        Unit unit = Unset;
    };
    QList<Stop> m_stops;
};
