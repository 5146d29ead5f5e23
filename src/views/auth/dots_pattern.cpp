/*
 * Paints a fixed square grid of equal round dots in one colour; the one-argument constructor
 * supplies the sign-up screen's side and colour.
 */
#include "views/auth/dots_pattern.h"

#include "widgets/palette.h"

#include <QPainter>

namespace {
QColor signupDots()
{
    QColor color = Palette::kSignupGreen;
    color.setAlphaF(0.25f);
    return color;
}
} // namespace

DotsPattern::DotsPattern(QWidget* parent) : DotsPattern(50, signupDots(), parent) {}

DotsPattern::DotsPattern(int side, const QColor& color, QWidget* parent) : QWidget(parent), m_color(color)
{
    setObjectName(QStringLiteral("dotsPattern"));
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DotsPattern::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    // Each dot's diameter is the width left after the gaps, shared among the dots. With side 50,
    // (50 − 4 × 3) / 5 = 7.6, so dots start every 10.6 units and the last ends exactly at 50.
    const qreal dot = (width() - (kDots - 1) * kGap) / qreal(kDots);
    for (int row = 0; row < kDots; ++row)
        for (int column = 0; column < kDots; ++column)
            p.drawEllipse(QRectF(column * (dot + kGap), row * (dot + kGap), dot, dot));
}
