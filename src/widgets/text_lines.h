#pragma once

class QPlainTextEdit;

// Multi-line fields sized in lines of their own font ("Message", 5 lines high).
class TextLines
{
public:
    // Fixes field's height to show exactly `lines` lines of text with its frame and document margins.
    static void setHeightInLines(QPlainTextEdit* field, int lines);
};
