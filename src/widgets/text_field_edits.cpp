/*
 * Edits a QPlainTextEdit through a QTextCursor on its document. The field's current selection is
 * read as a TextSplice range, a TextSplice factory builds the replacement text and the new cursor
 * position, and apply carries out that edit. insert and wrapSelection both take this path, so
 * replacing text and placing the cursor happen only in apply.
 */
#include "widgets/text_field_edits.h"

#include "core/text_splice.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// The selection of field as a range of its text.
TextSplice selectionOf(const QPlainTextEdit* field)
{
    const QTextCursor cursor = field->textCursor();
    // characterCount() also counts the separator that ends the last paragraph, so one less is the
    // length of the text. For "abc" that is 4 - 1 = 3. The anchor and position go in as the cursor
    // has them, which may be in either order.
    return TextSplice::range(cursor.anchor(), cursor.position(), field->document()->characterCount() - 1);
}

QString textOf(const QPlainTextEdit* field, qsizetype start, qsizetype end)
{
    QTextCursor cursor(field->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    // selectedText() writes line breaks as paragraph separators; give them back as typed.
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}
} // namespace

void TextFieldEdits::insert(QPlainTextEdit* field, const QString& text)
{
    const TextSplice range = selectionOf(field);
    apply(field, TextSplice::insertion(range.start, range.end, text));
}

void TextFieldEdits::wrapSelection(QPlainTextEdit* field, const QString& marker)
{
    const TextSplice range = selectionOf(field);
    // Wrapping needs the selected text itself so the markers can be put on both sides of it.
    apply(field, TextSplice::wrapping(range.start, range.end, textOf(field, range.start, range.end), marker));
}

void TextFieldEdits::apply(QPlainTextEdit* field, const TextSplice& splice)
{
    QTextCursor cursor(field->document());
    cursor.setPosition(int(splice.start));
    cursor.setPosition(int(splice.end), QTextCursor::KeepAnchor);
    // The span from start to end is selected, so insertText replaces it in a single edit.
    cursor.insertText(splice.replacement);
    // Setting the position without KeepAnchor collapses the selection. setTextCursor then makes
    // this the cursor the user sees.
    cursor.setPosition(int(splice.cursor));
    field->setTextCursor(cursor);
}
