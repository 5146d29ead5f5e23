#pragma once

#include <QPlainTextEdit>

// The "Message" field of the template dialogs: grows with its text from kMinLines up to kMaxLines lines,
// then scrolls. Plain text only; Enter starts a new line.
class TemplateMessageEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int kMinLines = 3;
    static constexpr int kMaxLines = 10;

    explicit TemplateMessageEdit(QWidget* parent = nullptr);

    // The lines the field is tall enough for now.
    int visibleLines() const { return m_lines; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();

    int m_lines = 0;
};
