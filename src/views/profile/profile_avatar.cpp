/*
 * Draws the profile page's round avatar and places a small round camera button over its lower
 * right corner. paintEvent fills a blue circle and asks AvatarPhoto to paint the photo into it.
 * When paintInCircle returns false, the letter is drawn instead. AvatarPhoto's changed signal
 * repaints the widget when a photo arrives, and a click on the camera emits photoRequested.
 */
#include "views/profile/profile_avatar.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QPainter>
#include <QToolButton>

namespace {
constexpr int kCameraSize = 34;
} // namespace

ProfileAvatar::ProfileAvatar(QWidget* parent)
    : QWidget(parent), m_camera(new QToolButton(this)), m_photo(new AvatarPhoto(this, kSize))
{
    // qOverload<> selects the argument-less QWidget::update, which repaints the whole widget.
    connect(m_photo, &AvatarPhoto::changed, this, qOverload<>(&QWidget::update));
    setObjectName(QStringLiteral("profileAvatar"));
    setFixedSize(kSize, kSize);
    m_camera->setObjectName(QStringLiteral("uploadPhotoButton"));
    m_camera->setIcon(Icons::icon(QStringLiteral("photo_camera"), Qt::white));
    m_camera->setIconSize(QSize(18, 18));
    m_camera->setFixedSize(kCameraSize, kCameraSize);
    m_camera->setToolTip(QStringLiteral("Upload photo"));
    m_camera->setAccessibleName(QStringLiteral("Upload photo"));
    m_camera->setStyleSheet(Palette::sheet(
        QStringLiteral("QToolButton { background: @blue; border: 2px solid white; border-radius: 17px; }"
                       "QToolButton:hover { background: @blueHover; }"
                       "QToolButton:focus { border: 2px solid @focusRing; }"
                       "QToolButton:disabled { background: @disabled; }")));
    // With kSize 110 and kCameraSize 34 the button sits at (76, 76), so its bottom right corner
    // meets the widget's. Its 17px radius is half of 34, which makes it a circle.
    m_camera->move(kSize - kCameraSize, kSize - kCameraSize);
    connect(m_camera, &QToolButton::clicked, this, &ProfileAvatar::photoRequested);
}

void ProfileAvatar::setContent(const QString& letter, const QUrl& photoUrl)
{
    m_letter = letter;
    setAccessibleName(QStringLiteral("Profile photo"));
    m_photo->setUrl(photoUrl);
    update();
}

void ProfileAvatar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shrinking the circle by 1px on each side keeps its antialiased edge from being cut off at
    // the widget's border.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::kBlue);
    p.drawEllipse(circle);
    if (m_photo->paintInCircle(p, circle))
        return;
    QFont f = font();
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, m_letter);
}
