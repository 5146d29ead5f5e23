/*
 * Draws the sign-up photo picker as a clickable rounded box with a circular avatar and a status
 * line, and loads a small preview of the picked file. setPhoto stores the path, clears any old
 * preview and starts loadPreview without waiting for it. loadPreview reads and decodes the file,
 * then stores the image only if the widget still exists and the same path is still picked.
 * paintEvent draws whichever is present, the preview clipped to a circle or a person icon, next to
 * the text set by setPhoto.
 */
#include "views/auth/photo_upload_field.h"

#include "core/error_text.h"
#include "core/photo_decoder.h"
#include "core/photo_file.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

Q_LOGGING_CATEGORY(lcPhotoField, "tavri.signup.photo", QtWarningMsg)

PhotoUploadField::PhotoUploadField(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("photoUploadField"));
    setAccessibleName(QStringLiteral("Upload Photo"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts with no file, so the text and accessible description are set before first paint.
    setPhoto(std::nullopt);
}

void PhotoUploadField::setPhoto(const std::optional<QString>& path)
{
    m_path = path;
    m_preview = QPixmap();
    setText(path ? QStringLiteral("Photo selected") : QStringLiteral("Select photo"));
    setAccessibleDescription(text());
    update();
    // The task is not awaited; setPhoto does not wait for the preview, and a later call makes an
    // earlier load's result be dropped.
    if (path)
        loadPreview(*path);
}

QCoro::Task<> PhotoUploadField::loadPreview(QString path)
{
    // The QPointer notices if the widget is destroyed across a co_await, when its members must no
    // longer be touched.
    QPointer<PhotoUploadField> self(this);
    // Decoded at device pixels, e.g. 48 at a ratio of 1.5 gives 72.
    const int side = int(std::ceil(kAvatar * devicePixelRatioF()));
    try {
        const QByteArray bytes = co_await PhotoFile::read(path);
        if (!self)
            co_return;
        const PhotoDecoder::Result decoded = co_await PhotoDecoder::decode(bytes, QSize(side, side));
        // A later setPhoto, including one with no path, makes m_path differ, so a stale decode is
        // discarded.
        if (!self || m_path != path)
            co_return; // gone, or another file was picked meanwhile
        m_preview = QPixmap::fromImage(decoded.image);
        update();
    } catch (...) {
        if (!self)
            co_return;
        // A failed read or decode only logs; the person icon stays.
        qCInfo(lcPhotoField) << "No preview of the picked photo:" << errorText(std::current_exception());
    }
}

QSize PhotoUploadField::sizeHint() const
{
    return {240, kAvatar + 24};
}

void PhotoUploadField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel pen lands on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hasFocus() ? Palette::kSignupGreen : Palette::kBorder, hasFocus() ? 2 : 1));
    p.setBrush(underMouse() ? Palette::kHeaderGrey : Palette::kOffWhite);
    p.drawRoundedRect(box, 8, 8);

    // The 48-unit avatar sits 12 from the left, centred vertically; at the hinted height of 72 its
    // top is at 12.
    const QRectF avatar(12, (height() - kAvatar) / 2.0, kAvatar, kAvatar);
    QPainterPath circle;
    circle.addEllipse(avatar);
    if (!m_preview.isNull()) {
        p.save();
        p.setClipPath(circle);
        p.drawPixmap(avatar, m_preview, QRectF(m_preview.rect()));
        p.restore();
    } else {
        p.fillPath(circle, Palette::kBorder);
        const int iconSide = kAvatar * 2 / 3;
        const QPixmap person =
            Icons::pixmap(QStringLiteral("person"), Palette::kHintGrey, iconSide, devicePixelRatioF());
        p.drawPixmap(
            QRectF(avatar.center() - QPointF(iconSide / 2.0, iconSide / 2.0), QSizeF(iconSide, iconSide)),
            person, QRectF(person.rect()));
    }

    p.setPen(m_path ? Palette::kSignupGreen : Palette::kMutedText);
    QFont f = font();
    f.setPixelSize(14);
    p.setFont(f);
    // The text starts 16 past the avatar (x 76) and ends 12 before the right edge.
    const QRectF textBox(avatar.right() + 16, 0, width() - avatar.right() - 28, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
}
