#pragma once

#include "widgets/avatar_photo.h"

#include <QAbstractButton>

// The round avatar of the top bar: the user's photo from the service's image storage, or a letter
// (blue on white) while there is no photo.
class AvatarButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    explicit AvatarButton(QWidget* parent);

    // Shows letter, and the photo at photoUrl once loaded (an empty address: no photo).
    void setContent(const QString& letter, const QUrl& photoUrl);
    QString letter() const { return m_letter; }
    bool hasPhoto() const { return !m_photo->pixmap().isNull(); }
    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    AvatarPhoto* m_photo;
};
