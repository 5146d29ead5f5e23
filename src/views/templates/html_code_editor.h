#pragma once

#include <QPlainTextEdit>

// The e-mail body's code field: monospace 13, light text on a dark background, at least 25 lines tall. A
// plain-text editor, so a long body stays quick to type in (no rich-text layout of the whole document).
class HtmlCodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit HtmlCodeEditor(QWidget* parent = nullptr);

    static constexpr int kMinimumLines = 25;

    // Replaces the whole text; the field has no cursor again until it is focused.
    void setCode(const QString& code);
    // Puts text in place of the selection, at the cursor when nothing is selected, or at the end when the
    // field has had no cursor yet; leaves a collapsed cursor right after it.
    void insertText(const QString& text);
    bool hasPlacedCursor() const { return m_cursorPlaced; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_cursorPlaced = false;
};
