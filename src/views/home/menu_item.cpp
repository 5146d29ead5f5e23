/*
 * Paints one sidebar entry: a rounded fill marks the selected state or the hover and focus
 * highlight, the tinted icon sits at the left, and the label fills the rest, elided when it does
 * not fit. setSelected switches the font weight and repaints, and fullWidth reports the width that
 * shows the label whole, using the same geometry that paintEvent lays out.
 */
#include "views/home/menu_item.h"

#include "widgets/brand.h"
#include "widgets/icons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kIconSize = 24;
constexpr int kHeight = 44;
constexpr int kPadding = 10;
} // namespace

MenuItem::MenuItem(const QString& iconName, const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_iconName(iconName), m_selected(selected)
{
    setText(label);
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Start from the opposite state so that the setSelected call below gets past its same-value
    // guard and applies the 12 px font and the weight during construction.
    m_selected = !selected;
    setSelected(selected);
}

void MenuItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    setFont(f);
    update();
}

int MenuItem::fullWidth() const
{
    QFont bold = font();
    bold.setWeight(QFont::DemiBold); // the selected look, the wider of the two
    // Mirrors paintEvent's layout: padding, the 24 px icon, padding, the label, then padding. A 70
    // px label gives 24 + 30 + 70 + 1 = 125.
    return kIconSize + 3 * kPadding + QFontMetrics(bold).horizontalAdvance(text()) + 1;
}

QSize MenuItem::sizeHint() const
{
    return QSize(120, kHeight);
}

QSize MenuItem::minimumSizeHint() const
{
    return QSize(kIconSize + 2 * kPadding, kHeight);
}

void MenuItem::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuItem::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MenuItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(Brand::kSelectedBlue);
        p.drawRoundedRect(box, 8, 8);
    } else if (m_hovered || hasFocus()) {
        QColor highlight = Brand::kSelectedBlue;
        highlight.setAlphaF(0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(highlight);
        p.drawRoundedRect(box, 8, 8);
    }

    const QColor ink = m_selected ? QColor(Qt::white) : QColor(255, 255, 255, 153);
    const qreal dpr = devicePixelRatioF();
    const QRect iconBox(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
    p.drawPixmap(iconBox, Icons::pixmap(m_iconName, ink, kIconSize, dpr));

    // The label starts one padding after the icon and keeps one padding at the right. At a width
    // of 145 the box is 145 − 34 − 20 = 91 px wide.
    const QRect textBox(iconBox.right() + 1 + kPadding, 0, width() - iconBox.right() - 1 - 2 * kPadding,
                        height());
    p.setPen(ink);
    p.setFont(font());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}
