#include "widgets/avatar_button.h"

#include "widgets/palette.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

Q_LOGGING_CATEGORY(lcAvatar, "tavri.home.avatar", QtWarningMsg)

namespace {
constexpr int kLoadTimeoutMs = 50000;
constexpr qint64 kMaxPhotoBytes = 10 * 1024 * 1024;
} // namespace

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

void AvatarButton::load(const QUrl& url)
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    // A trickling answer must not hold the avatar forever, nor may a huge one fill the memory.
    QTimer::singleShot(kLoadTimeoutMs, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxPhotoBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { loaded(reply); });
}

void AvatarButton::loaded(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->url() != m_photoUrl)
        return; // an older photo arrived after the address changed
    QPixmap photo;
    if (reply->error() != QNetworkReply::NoError || !photo.loadFromData(reply->readAll())) {
        qCInfo(lcAvatar) << "The profile photo could not be loaded:" << reply->errorString();
        return;
    }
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
