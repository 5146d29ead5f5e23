#pragma once

#include <QObject>
#include <QPixmap>
#include <QUrl>
#include <qcorotask.h>

class QPainter;
class QRectF;
class QWidget;

// The photo of an avatar: downloaded once per address through ImageFetch and decoded off the GUI thread by
// PhotoDecoder (PNG, JPEG, GIF or WebP only, at most the size its owner shows it at); an answer for an
// address that is no longer current is dropped. Emits changed() when a photo arrives.
class AvatarPhoto : public QObject
{
    Q_OBJECT
public:
    // owner shows the photo in a circle of side logical pixels.
    AvatarPhoto(QWidget* owner, int side);

    // An empty address means no photo; the same address again keeps what is loaded.
    void setUrl(const QUrl& url);
    const QPixmap& pixmap() const { return m_photo; }
    // Draws the photo cropped to the circle (covering it, centred); false, drawing nothing, without a photo.
    bool paintInCircle(QPainter& painter, const QRectF& circle) const;

signals:
    void changed();

private:
    QCoro::Task<> load(QUrl url);

    QWidget* m_owner;
    int m_side;
    QUrl m_url;
    QPixmap m_photo;
};
