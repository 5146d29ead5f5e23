#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The colouring of a card's request snippet: each line becomes coloured runs followed by a line break.
// "curl" lines, option lines ("-H ..."), JSON lines with a quoted key and anything else are told apart by
// the line without its leading white space.
class HighlightedCode
{
public:
    enum class Kind
    {
        Command, // "curl"
        Option,  // an option line outside its quoted values
        String,  // a double-quoted value
        Key,     // a double-quoted JSON key
        Number,  // the digits after a key
        Plain,   // everything else, line breaks included
    };

    struct Run
    {
        QString text;
        Kind kind;

        bool operator==(const Run&) const = default;
    };

    // The runs of snippet, a "\n" run after every line (also after a last empty line).
    static QList<Run> runs(const QString& snippet);
    static QColor color(Kind kind);

private:
    static void appendLine(QList<Run>& out, const QString& line);
    static void appendOptionLine(QList<Run>& out, const QString& line);
    static void appendKeyLine(QList<Run>& out, const QString& line);
};
