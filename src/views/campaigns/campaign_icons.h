#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The icons of the campaigns screen and its dialogs, drawn from 24×24 SVG paths in any colour.
class CampaignIcons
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
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(Kind kind, const QColor& color);
};
