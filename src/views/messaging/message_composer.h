#pragma once

#include <QWidget>

class QPlainTextEdit;
class SmsLengthCounter;
class TemplateDropdown;

// The text part of a sending tab: the template selector (given no client name) writing into the "Message"
// field, 4 lines high, and the length counter under it.
class MessageComposer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMessageLines = 4;

    explicit MessageComposer(QWidget* parent);

    QString text() const;
    void clear();

    TemplateDropdown* templateDropdown() const { return m_template; }
    QPlainTextEdit* messageField() const { return m_message; }
    SmsLengthCounter* counter() const { return m_counter; }

private:
    QPlainTextEdit* m_message;
    TemplateDropdown* m_template;
    SmsLengthCounter* m_counter;
};
