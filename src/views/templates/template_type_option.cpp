/*
 * Paints a whole choice card as one custom button. paintEvent draws a rounded frame whose border
 * shows focus, hover or rest; a tinted tile holding the accent-coloured icon; a bold title above
 * the midline; an elided subtitle below it; and a grey forward arrow. Hover is tracked through
 * enter and leave events, each of which repaints. Return and Enter click the button just as Space
 * does.
 */
#include "views/templates/template_type_option.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int kHeight = 76;
constexpr int kTile = 48;
constexpr int kPadding = 14;
constexpr int kArrow = 20;
} // namespace

TemplateTypeOption::TemplateTypeOption(const QString& icon, const QColor& accent, const QString& title,
                                       const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_accent(accent), m_subtitle(subtitle)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TemplateTypeOption::sizeHint() const
{
    // 340 is only the preferred width, since the Expanding policy lets layouts widen the card. The
    // height stays fixed at kHeight.
    return {340, kHeight};
}

void TemplateTypeOption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame is inset by 1 px so that the 2 px focus pen, centred on the path, is not clipped
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(hasFocus()  ? Palette::kFocusRing
                        : m_hovered ? m_accent
                                    : Palette::kBorder,
                        hasFocus() ? 2 : 1));
    painter.setBrush(m_hovered || isDown() ? Palette::kOffWhite : QColor(Qt::white));
    painter.drawRoundedRect(box, 12, 12);

    QColor tint = m_accent;
    // The tile behind the icon is the accent colour at 12% opacity.
    tint.setAlphaF(0.12);
    const QRectF tile(kPadding, (height() - kTile) / 2.0, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(tile, 10, 10);
    const int iconSize = 26;
    // Centres the 26 px icon in the 48 px tile: (48 - 26) / 2 = 11 px in from each side.
    painter.drawPixmap(QPointF(tile.x() + (kTile - iconSize) / 2.0, tile.y() + (kTile - iconSize) / 2.0),
                       Icons::pixmap(m_icon, m_accent, iconSize, devicePixelRatioF()));

    const int textLeft = kPadding + kTile + 14;
    // On a 340 px card the text starts at 14 + 48 + 14 = 76 and gets 340 - 76 - 14 - 20 - 8 = 222
    // px, which leaves room for the arrow.
    const int textWidth = width() - textLeft - kPadding - kArrow - 8;
    QFont title = font();
    title.setPixelSize(16);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Palette::kText);
    // The title is bottom-aligned in the top half plus 1 px, and the subtitle is top-aligned from
    // 3 px below the middle. At height 76 the title box ends at 39 and the subtitle box starts at
    // 41.
    painter.drawText(QRect(textLeft, 0, textWidth, height() / 2 + 1), Qt::AlignLeft | Qt::AlignBottom,
                     text());
    QFont sub = font();
    sub.setPixelSize(13);
    painter.setFont(sub);
    painter.setPen(Palette::kMutedText);
    painter.drawText(QRect(textLeft, height() / 2 + 3, textWidth, height() / 2 - 3),
                     Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(sub).elidedText(m_subtitle, Qt::ElideRight, textWidth));
    painter.drawPixmap(QPointF(width() - kPadding - kArrow, (height() - kArrow) / 2.0),
                       Icons::pixmap(QStringLiteral("templates_arrow_forward"), Palette::kHintGrey, kArrow,
                                     devicePixelRatioF()));
}

void TemplateTypeOption::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is consumed here rather than passed on, so a dialog's default-button handling
        // never also sees it.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TemplateTypeOption::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // Repaints at once so the border and fill change with the hover state.
    update();
    QAbstractButton::enterEvent(event);
}

void TemplateTypeOption::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
