#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

// "Create Short URL": "Original URL" and "Title (optional)", "Cancel" and "Create". "Create" with an empty
// address does nothing; otherwise it hands the texts over (createRequested) and closes at once: the outcome
// shows on the screen.
class CreateShortUrlDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 400;

    explicit CreateShortUrlDialog(QWidget* parent);

    QLineEdit* originalUrlField() const { return m_originalUrl; }
    QLineEdit* titleField() const { return m_title; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // title: none when the field is empty.
    void createRequested(const QString& originalUrl, const std::optional<QString>& title);

private:
    void create();

    QLineEdit* m_originalUrl;
    QLineEdit* m_title;
    QPushButton* m_cancel;
    QPushButton* m_create;
};
