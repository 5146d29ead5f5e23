#pragma once

#include <QString>
#include <QStringView>

// Typographic characters that turn an SMS into Unicode, replaced by their GSM-7 look-alikes: curly and angle
// quotes by straight ones, dashes and the minus sign by "-", the ellipsis by "...", non-breaking and other
// odd spaces by a plain space; soft hyphens and zero-width characters are dropped.
class PlainSmsText
{
public:
    // The text with every such character replaced.
    static QString of(QStringView text);
    // Whether `of` would change the text.
    static bool hasReplacements(QStringView text);
    // Where a position in `text` lands in `of(text)`.
    static qsizetype mapPosition(QStringView text, qsizetype position);
};
