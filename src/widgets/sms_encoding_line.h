#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The line under an SMS counter that tells how a phone will send the text ("GSM-7 · 2 parts", "Unicode · 3
// parts — because of “ ” é") and, while the text holds typographic characters with GSM look-alikes, a "Use
// plain characters" button that replaces them in one undo step.
class SmsEncodingLine : public QWidget
{
    Q_OBJECT
public:
    explicit SmsEncodingLine(QWidget* parent = nullptr);

    // Follows field's text from now on (one field at a time).
    void follow(QPlainTextEdit* field);
    QString line() const;
    QPushButton* plainButton() const { return m_plain; }

private:
    void update();
    void usePlainCharacters();

    QLabel* m_line;
    QPushButton* m_plain;
    QPointer<QPlainTextEdit> m_field;
    QMetaObject::Connection m_connection;
};
