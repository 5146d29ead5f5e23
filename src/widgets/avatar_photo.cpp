/*
 * Loads and paints an avatar's photo. setUrl records the current address and starts a coroutine
 * that fetches the bytes, decodes them at the owner's physical pixel size and keeps the result
 * only if the address is still current; paintInCircle draws whatever is held.
 */
#include "widgets/avatar_photo.h"

#include "core/error_text.h"
#include "core/photo_decoder.h"
#include "repositories/image_fetch.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <cmath>

Q_LOGGING_CATEGORY(lcAvatar, "tavri.home.avatar", QtWarningMsg)

AvatarPhoto::AvatarPhoto(QWidget* owner, int side) : QObject(owner), m_owner(owner), m_side(side) {}

void AvatarPhoto::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    m_photo = QPixmap();
    if (!url.isEmpty())
        load(url);
}

QCoro::Task<> AvatarPhoto::load(QUrl url)
{
    // The QPointer becomes null if this object is destroyed while a co_await is suspended, so
    // every resumption checks it before touching members.
    QPointer<AvatarPhoto> self(this);
    QImage photo;
    try {
        const QByteArray bytes = co_await ImageFetch::fetch(url);
        if (!self)
            co_return;
        // Decoding targets physical pixels: a side of 40 at a device pixel ratio of 1.5 gives
        // ceil(60.0), so 60 by 60.
        const int pixels = int(std::ceil(m_side * m_owner->devicePixelRatioF()));
        const PhotoDecoder::Result decoded = co_await PhotoDecoder::decode(bytes, QSize(pixels, pixels));
        if (!self)
            co_return;
        photo = decoded.image;
        if (decoded.outcome != PhotoDecoder::Outcome::Decoded)
            qCInfo(lcAvatar) << "The profile photo is not a PNG, JPEG, GIF or WebP image of a sensible size";
    } catch (...) {
        if (!self)
            co_return;
        qCInfo(lcAvatar) << "The profile photo could not be loaded:" << errorText(std::current_exception());
    }
    if (url != m_url || photo.isNull())
        co_return; // an older photo arrived after the address changed, or none came
    m_photo = QPixmap::fromImage(photo);
    emit changed();
}

bool AvatarPhoto::paintInCircle(QPainter& painter, const QRectF& circle) const
{
    if (m_photo.isNull())
        return false;
    painter.save();
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    // Expanding keeps the aspect ratio while covering the circle: a 200 by 100 photo in a 38 by 38
    // circle becomes 76 by 38, centred so its sides fall outside the clip.
    const QSizeF scaled = QSizeF(m_photo.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawPixmap(QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
                       m_photo, QRectF(m_photo.rect()));
    painter.restore();
    return true;
}
