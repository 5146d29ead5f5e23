#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <optional>

// The photo of the sign-up form: a bordered grey box with a round avatar (a grey person until a file is
// picked, then the picked image) and "Select photo" or "Photo selected". It is a button: a click (or Space)
// asks its owner to pick a file.
class PhotoUploadField : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PhotoUploadField(QWidget* parent);

    // The picked file, or none (the person icon).
    void setPhoto(const std::optional<QString>& path);
    std::optional<QString> photo() const { return m_path; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kAvatar = 48;

    std::optional<QString> m_path;
    QPixmap m_preview; // the picked image, square, or null when it cannot be read
};
