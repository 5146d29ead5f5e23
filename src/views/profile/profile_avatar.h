#pragma once

#include "widgets/avatar_photo.h"

#include <QWidget>

class QToolButton;

// The large round avatar of the profile page: the user's photo when there is one, otherwise a white letter
// on blue; a small camera button at its lower right asks for a new photo.
class ProfileAvatar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 110;

    explicit ProfileAvatar(QWidget* parent);

    // Shows letter, and the photo at photoUrl once loaded (an empty address: no photo).
    void setContent(const QString& letter, const QUrl& photoUrl);
    QString letter() const { return m_letter; }
    bool hasPhoto() const { return !m_photo->pixmap().isNull(); }
    QToolButton* cameraButton() const { return m_camera; }

signals:
    void photoRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* m_camera;
    QString m_letter;
    AvatarPhoto* m_photo;
};
