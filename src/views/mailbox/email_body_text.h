#pragma once

#include <QString>

// Prepares an e-mail body for a plain-text view. Laying out one very long line takes the text view seconds
// (a 1 MB line: far beyond what a window may freeze), so lines longer than kMaxLine characters are broken
// into pieces (at a space near the end of each piece when there is one), and text beyond kMaxChars is left
// out with a closing note that says so.
class EmailBodyText
{
public:
    static constexpr qsizetype kMaxLine = 1000;
    static constexpr qsizetype kMaxChars = 200000;

    static QString prepare(const QString& text);
    // The note that ends a shortened body.
    static QString shortenedNote(qsizetype shown, qsizetype total);
};
