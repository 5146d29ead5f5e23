#pragma once

#include <QString>

// How text from outside (a template's slug and name, the configured address) is written into the
// documentation, so that a pasted snippet or document holds exactly what it shows: no raw line breaks, no
// control characters a terminal acts on (DEL erases, ESC starts a sequence), no bidi overrides that make
// the text read differently from what runs.
class SnippetText
{
public:
    // A JSON string (with its double quotes) of printable ASCII only: everything else as \uXXXX, so it stays
    // one line and means the same in any terminal. Single quotes are written for the single-quoted shell
    // argument the JSON body sits in ('\'').
    static QString jsonString(const QString& text);
    // A single-quoted shell word holding the address; characters outside printable ASCII, spaces and
    // single quotes percent-encoded (as UTF-8).
    static QString shellUrl(const QString& url);
    // text on one line for the plain-text document: control, format (bidi) and line or paragraph separator
    // characters as \uXXXX; every other character as it is.
    static QString oneLine(const QString& text);
};
