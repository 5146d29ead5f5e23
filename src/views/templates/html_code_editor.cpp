/*
 * A plain-text editor with a dark monospace look, where Tab moves focus. A flag decides where
 * insertText puts text: at the end until the field has been focused or written into, then at the
 * cursor. setCode resets the flag.
 */
#include "views/templates/html_code_editor.h"

#include "widgets/palette.h"

#include <QFontDatabase>
#include <QTextCursor>

HtmlCodeEditor::HtmlCodeEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("htmlEditor"));
    setAccessibleName(QStringLiteral("Email Content (HTML)"));
    setPlaceholderText(QStringLiteral("<h2>Your email content here...</h2>"));
    setTabChangesFocus(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    setFont(mono);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QPlainTextEdit { background: @codeBackground; color: @codeText; border: 1px solid @codeHover;"
        " border-radius: 6px; padding: 8px; selection-background-color: @darkBlueHover; }"
        "QPlainTextEdit:focus { border: 2px solid @blue; padding: 7px; }")));
    // Room for 25 lines of the mono font, plus the document margin on both sides and 20 pixels for
    // padding and border.
    const int lines = QFontMetrics(mono).lineSpacing() * kMinimumLines;
    setMinimumHeight(lines + 2 * int(document()->documentMargin()) + 20);
}

void HtmlCodeEditor::setCode(const QString& code)
{
    setPlainText(code);
    m_cursorPlaced = false;
}

void HtmlCodeEditor::insertText(const QString& text)
{
    QTextCursor cursor = textCursor();
    // Example: after setCode("abc"), insertText("X") gives "abcX" with the cursor after X,
    // wherever the cursor was before.
    if (!m_cursorPlaced)
        cursor.movePosition(QTextCursor::End);
    cursor.insertText(text); // replaces the selection, if any
    cursor.clearSelection();
    setTextCursor(cursor);
    m_cursorPlaced = true;
}

void HtmlCodeEditor::focusInEvent(QFocusEvent* event)
{
    // Any focus-in counts as placing the cursor, so from then on insertions go to the cursor
    // rather than the end.
    m_cursorPlaced = true;
    QPlainTextEdit::focusInEvent(event);
}
