/*
 * Draws a checkable pill-shaped button itself: an icon and a label in 12-pixel medium text. It is
 * blue on light blue when checked, muted grey otherwise, and has a thicker ring when focused.
 * sizeHint measures the label with the same font paintEvent uses, so the hinted width leaves room
 * for the whole label.
 */
#include "views/templates/tab_chip.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int kHeight = 28;
constexpr int kIconSize = 14;
constexpr int kPadding = 10;
constexpr int kGap = 5;

// Shared by sizeHint and paintEvent, so measuring and drawing use the same font.
QFont chipFont(QFont font)
{
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}
} // namespace

TabChip::TabChip(const QString& label, const QString& icon, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TabChip::sizeHint() const
{
    const QFontMetrics metrics(chipFont(font()));
    // Example: padding on both sides plus the icon and the gap is 20 + 14 + 5 = 39 pixels before
    // the label's advance. The height is fixed at 28.
    return {kPadding * 2 + kIconSize + kGap + metrics.horizontalAdvance(text()), kHeight};
}

void TabChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    const QColor ink = selected ? Palette::kBlue : Palette::kMutedText;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? Palette::kFocusRing
                        : selected ? Palette::kLightBlueBorder
                                   : Palette::kBorder,
                        hasFocus() ? 2 : 1));
    painter.setBrush(selected ? Palette::kLightBlue : QColor(Qt::transparent));
    // A radius of half the height turns both ends into semicircles.
    painter.drawRoundedRect(box, kHeight / 2.0, kHeight / 2.0);

    const QPixmap icon = Icons::pixmap(m_icon, ink, kIconSize, devicePixelRatioF());
    painter.drawPixmap(kPadding, (height() - kIconSize) / 2, icon);
    painter.setFont(chipFont(font()));
    painter.setPen(ink);
    painter.drawText(QRect(kPadding + kIconSize + kGap, 0, width(), height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

void TabChip::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() toggles the checked state just as a mouse click does. Space is left to the base
        // class.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
