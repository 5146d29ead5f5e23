#pragma once

#include <QString>

class QWidget;

// A tooltip that shows text exactly as written. Qt guesses whether a tooltip is rich text, so a name such
// as <img src="/dev/zero"> would be rendered (and the image file read) when hovered: every tooltip built
// from service or user text goes through here. The text is escaped inside a paragraph that keeps its spaces
// and line breaks; an empty text gives an empty tooltip (none shown).
QString plainToolTip(const QString& text);

// Gives widget that tooltip, and the text itself as its accessible description: Qt describes a widget by
// its tooltip, and assistive technology would read the paragraph's markup.
void setPlainToolTip(QWidget* widget, const QString& text);
