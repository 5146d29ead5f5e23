/*
 * Draws the round avatar button. The AvatarPhoto it owns loads the photo and asks for a repaint
 * through changed(); until a photo is held, painting falls back to a white disc with the letter.
 */
#include "widgets/avatar_button.h"

#include "widgets/palette.h"

#include <QPainter>

AvatarButton::AvatarButton(QWidget* parent) : QAbstractButton(parent), m_photo(new AvatarPhoto(this, kSize))
{
    // qOverload picks the no-argument update(), since QWidget::update is overloaded.
    connect(m_photo, &AvatarPhoto::changed, this, qOverload<>(&QWidget::update));
    setObjectName(QStringLiteral("avatarButton"));
    setAccessibleName(QStringLiteral("Profile"));
    setToolTip(QStringLiteral("Profile"));
    setFixedSize(kSize, kSize);
}

void AvatarButton::setContent(const QString& letter, const QUrl& photoUrl)
{
    m_letter = letter;
    m_photo->setUrl(photoUrl);
    update();
}

void AvatarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // One pixel in on every side keeps the antialiased edge of the circle inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_photo->paintInCircle(p, circle))
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(circle);
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Palette::kBlue);
    p.drawText(circle, Qt::AlignCenter, m_letter);
}
