/*
 * Paints the bundled illustration under a clip that rounds only the left corners, so it follows
 * the card's edge.
 */
#include "views/auth/login_illustration.h"

#include "resources/bundled_image.h"

#include <QPainter>
#include <QPainterPath>

LoginIllustration::LoginIllustration(int cornerRadius, QWidget* parent)
    : QWidget(parent), m_radius(cornerRadius)
{
    setObjectName(QStringLiteral("loginIllustration"));
    // The image never asks for space; it takes whatever width the card's layout gives it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void LoginIllustration::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Rounded on the left only: a rounded rectangle widened past the right edge.
    QPainterPath clip;
    // Width 400 and radius 16 give a 416-wide rounded rectangle whose right arcs fall outside the
    // widget.
    clip.addRoundedRect(box.adjusted(0, 0, m_radius, 0), m_radius, m_radius);
    p.setClipPath(clip);
    BundledImage::paintCover(p, QStringLiteral("login_illustration"), box);
}
