#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The filled icons of the clients area, drawn from 24×24 SVG paths in any colour. Pixmaps are cached:
// the table delegate asks for them on every painted row.
class ClientIcons
{
public:
    enum class Kind
    {
        Sms,
        Email,
        Edit,
        Delete,
        Add,
        Search,
        Calendar
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(Kind kind, const QColor& color);
};
