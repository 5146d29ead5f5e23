#pragma once

#include <QLabel>

// Selectable monospace text (tokens, addresses, request snippets), shown as typed: never as rich text.
class CodeText : public QLabel
{
    Q_OBJECT
public:
    enum class Look
    {
        Dark,  // light text on the dark code background
        Light, // dark text on a light grey box
    };

    CodeText(const QString& text, Look look, QWidget* parent = nullptr);
};
