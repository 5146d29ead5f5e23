#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <qcorotask.h>

#include <optional>

// The photo of the sign-up form: a bordered grey box with a round avatar (a grey person until a file is
// picked, then the picked image) and "Select photo" or "Photo selected". It is a button: a click (or Space)
// asks its owner to pick a file. The picked file is read and its preview decoded off the GUI thread
// (PhotoFile, PhotoDecoder); the person stays until the preview is ready, or when there is none.
class PhotoUploadField : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PhotoUploadField(QWidget* parent);

    // The picked file, or none (the person icon). The owner has checked it (PhotoFile::problem).
    void setPhoto(const std::optional<QString>& path);
    std::optional<QString> photo() const { return m_path; }
    bool hasPreview() const { return !m_preview.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kAvatar = 48;

    QCoro::Task<> loadPreview(QString path);

    std::optional<QString> m_path;
    QPixmap m_preview; // the picked image, square, or null until read or when it cannot be read
};
