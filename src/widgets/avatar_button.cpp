#include "widgets/avatar_button.h"

#include "widgets/palette.h"

#include "core/error_text.h"
#include "repositories/image_fetch.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAvatar, "tavri.home.avatar", QtWarningMsg)

AvatarButton::AvatarButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("avatarButton"));
    setAccessibleName(QStringLiteral("Profile"));
    setToolTip(QStringLiteral("Profile"));
    setFixedSize(kSize, kSize);
}

void AvatarButton::setContent(const QString& letter, const QUrl& photoUrl)
{
    m_letter = letter;
    if (photoUrl != m_photoUrl) {
        m_photoUrl = photoUrl;
        m_photo = QPixmap();
        if (!photoUrl.isEmpty())
            load(photoUrl);
    }
    update();
}

QCoro::Task<> AvatarButton::load(QUrl url)
{
    QPointer<AvatarButton> self(this);
    QPixmap photo;
    try {
        const QByteArray bytes = co_await ImageFetch::fetch(url);
        if (!self)
            co_return;
        if (!photo.loadFromData(bytes))
            qCInfo(lcAvatar) << "The profile photo is not an image";
    } catch (...) {
        if (!self)
            co_return;
        qCInfo(lcAvatar) << "The profile photo could not be loaded:" << errorText(std::current_exception());
    }
    if (url != m_photoUrl || photo.isNull())
        co_return; // an older photo arrived after the address changed, or none came
    m_photo = photo;
    update();
}

void AvatarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (!m_photo.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        p.setClipPath(clip);
        const QSizeF scaled = QSizeF(m_photo.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        p.drawPixmap(QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
                     m_photo, QRectF(m_photo.rect()));
        return;
    }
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
