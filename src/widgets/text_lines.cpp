#include "widgets/text_lines.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>

// Fixes a plain-text field's height from the line spacing of its own font.
void TextLines::setHeightInLines(QPlainTextEdit* field, int lines)
{
    field->ensurePolished(); // the style sheet's font and frame
    const QFontMetrics metrics(field->font());
    // For example, with a line spacing of 16, 5 lines, a document margin of 4 and a frame of 1,
    // the height is 80 + 8 + 2 + 4 = 94 pixels.
    field->setFixedHeight(metrics.lineSpacing() * lines + 2 * int(field->document()->documentMargin()) +
                          2 * field->frameWidth() + 4);
}
