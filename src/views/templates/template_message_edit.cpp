/*
 * Keeps the message field's fixed height in step with its text. The document layout reports its
 * height in lines, and fitHeight clamps that count to kMinLines..kMaxLines and sizes the widget
 * for that many lines plus the frame and padding; past kMaxLines the text scrolls. A font or style
 * change drops the cached count so the height is worked out again with the new metrics.
 */
#include "views/templates/template_message_edit.h"

#include "widgets/palette.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

TemplateMessageEdit::TemplateMessageEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setStyleSheet(Palette::sheet(QStringLiteral(
        "QPlainTextEdit { border: 1px solid @fieldBorder; border-radius: 8px; padding: 6px 8px;"
        " background: white; color: @ink; font-size: 14px; }"
        "QPlainTextEdit:focus { border: 2px solid @blue; padding: 5px 7px; }"
        "QPlainTextEdit[invalid=\"true\"] { border: 1px solid @error; }"
        "QPlainTextEdit[invalid=\"true\"]:focus { border: 2px solid @error; padding: 5px 7px; }")));
    // The plain-text layout measures its height in lines (wrapped lines included), so following it costs
    // nothing per keystroke.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TemplateMessageEdit::fitHeight);
    fitHeight();
}

void TemplateMessageEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Zeroing the cached count forces fitHeight past its early return even when the line count
        // is the same, since the line spacing or frame may have changed.
        m_lines = 0;
        fitHeight();
    }
}

void TemplateMessageEdit::fitHeight()
{
    // Polishing first applies the style sheet, so frameWidth and fontMetrics below use its border
    // and 14 px font.
    ensurePolished();
    const int lines = std::clamp(int(std::ceil(document()->documentLayout()->documentSize().height())),
                                 kMinLines, kMaxLines);
    // An unchanged count returns here, so keystrokes that keep the same number of lines cause no
    // resize.
    if (lines == m_lines)
        return;
    m_lines = lines;
    // Example: with a 17 px line spacing, frame 1 and document margin 4, three lines give 51 + 2 *
    // 9 + 8 = 77 px.
    const int frame = 2 * (frameWidth() + 8) + int(document()->documentMargin() * 2);
    setFixedHeight(fontMetrics().lineSpacing() * lines + frame);
}
