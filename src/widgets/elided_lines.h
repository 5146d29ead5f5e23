#pragma once

#include <QStringList>

class QFont;

// A text shown in a few lines of a fixed width, as list rows and cards show a message body.
class ElidedLines
{
public:
    // text laid out in lines of width (breaking at words, or anywhere in a longer word), at most maxLines of
    // them. A line break in text starts a new line; blank lines take no room; each line is trimmed. When the
    // text goes on past the last line, that line takes the rest with its line breaks as single spaces, cut
    // with "…" — and when the rest would fit only because a line break ended the line, the line's own text
    // with "…".
    static QStringList of(const QString& text, const QFont& font, int width, int maxLines);
};
