#pragma once

#include <QString>

class QPlainTextEdit;
struct TextSplice;

// Placeholder insertion and formatting markers on a message field, made through the field's cursor (one
// undo step, no copy of the whole text): the selection is replaced and a collapsed cursor put after it.
class TextFieldEdits
{
public:
    // text replaces the selection (or goes in at the cursor); the cursor lands right after it.
    static void insert(QPlainTextEdit* field, const QString& text);
    // The selection becomes marker + selection + marker; the cursor lands after the closing marker.
    static void wrapSelection(QPlainTextEdit* field, const QString& marker);
    // Makes splice on field's text and places the cursor.
    static void apply(QPlainTextEdit* field, const TextSplice& splice);
};
