#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>

class QPlainTextEdit;

// The line under an SMS message field: "n characters • k message(s)", n in UTF-16 code units and k parts of
// 145 characters; grey up to one part, orange above. Nothing limits the text itself.
class SmsLengthCounter : public QLabel
{
    Q_OBJECT
public:
    static constexpr qsizetype kCharactersPerMessage = 145;

    explicit SmsLengthCounter(QWidget* parent = nullptr);

    // Follows field's text from now on (one field at a time).
    void follow(QPlainTextEdit* field);
    void setLength(qsizetype length);
    qsizetype length() const { return m_length; }
    // The colour the line is drawn in now.
    QColor color() const { return colorFor(m_length); }

    // ceil(length / 145): 0 for an empty text.
    static qsizetype messageCount(qsizetype length);
    // "146 characters • 2 messages"; "1 message" and "0 message" without the "s".
    static QString lineFor(qsizetype length);
    static QColor colorFor(qsizetype length);

private:
    QPointer<QPlainTextEdit> m_field;
    QMetaObject::Connection m_connection;
    qsizetype m_length = -1;
};
