/*
 * Cross-fades by grabbing the target's look before change(), laying a FadingPicture child with
 * that image over it and animating its opacity from 1 to 0. The animation is a child of the
 * picture and its end deletes the picture, so both go away together.
 */
#include "views/templates/cross_fade.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {
// The old look, painted over the new one with a falling opacity; mouse events pass through it.
class FadingPicture : public QWidget
{
public:
    FadingPicture(QWidget* parent, QPixmap picture) : QWidget(parent), m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        // Sized once to the parent's rect; a resize during the fade does not follow.
        setGeometry(parent->rect());
    }

    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};
} // namespace

void CrossFade::run(QWidget* target, const std::function<void()>& change, int durationMs)
{
    // A hidden or zero-size target only gets the change, with no picture or animation.
    if (!target->isVisible() || target->size().isEmpty()) {
        change();
        return;
    }
    // Grabbed before change() runs, so the picture holds the old look.
    const QPixmap before = target->grab();
    change();
    auto* picture = new FadingPicture(target, before);
    picture->show();
    // Raised so it covers any children the change just added.
    picture->raise();
    auto* animation = new QVariantAnimation(picture);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setDuration(durationMs);
    QObject::connect(animation, &QVariantAnimation::valueChanged, picture,
                     [picture](const QVariant& value) { picture->setOpacity(value.toReal()); });
    QObject::connect(animation, &QVariantAnimation::finished, picture, &QObject::deleteLater);
    animation->start();
}
