#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The outlined icons of the gateway screens, drawn from 24×24 SVG paths in any colour.
class GatewayIcons
{
public:
    enum class Kind
    {
        Add,
        Back,
        Close,
        Copy,
        Delete,
        Download,
        Error,
        Inbox,
        Message,
        MoreVert,
        Phone,
        QrCode,
        Refresh,
        Send
    };

    static QPixmap pixmap(Kind kind, const QColor& color, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(Kind kind, const QColor& color);
    // An 18-pixel icon followed by a gap, for buttons with a label.
    static QIcon buttonIcon(Kind kind, const QColor& color);
    static QSize buttonIconSize() { return {kButtonIconSize + kButtonIconGap, kButtonIconSize}; }

    static constexpr int kButtonIconSize = 18;
    static constexpr int kButtonIconGap = 6;
};
