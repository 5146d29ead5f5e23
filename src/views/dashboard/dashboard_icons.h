#pragma once

#include <QColor>
#include <QPixmap>

// The icons of the dashboard cards, drawn from 24×24 SVG paths in any colour.
class DashboardIcons
{
public:
    enum class Kind
    {
        People,
        Campaign,
        CheckCircle,
        Send,
        Email,
        EmailRead,
        Clock,
        Badge,
        PendingActions,
        AndroidPhone,
        Document,
        Message,
        Today,
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);
};
