#pragma once

#include <QColor>
#include <QIcon>

// The outlined icons of the API settings screen and the API documentation page, drawn from SVG paths in any
// colour.
class ApiIcons
{
public:
    enum class Kind
    {
        Back,
        Book,
        Copy,
        Info,
        Key,
        OpenInNew,
        Plus,
        Refresh
    };

    static QIcon icon(Kind kind, const QColor& color);
    static QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);

    // Icons of text buttons: kButtonIconSize square plus kButtonIconGap of space before the label.
    static constexpr int kButtonIconSize = 18;
    static constexpr int kButtonIconGap = 6;
    static QSize buttonIconSize() { return {kButtonIconSize + kButtonIconGap, kButtonIconSize}; }
    static QIcon buttonIcon(Kind kind, const QColor& color);
    // pixmap followed by the gap before a button's label.
    static QIcon withLabelGap(const QPixmap& pixmap);
};
