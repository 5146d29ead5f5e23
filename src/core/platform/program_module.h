#pragma once

#include <QFunctionPointer>
#include <QString>

// Code the programs load on first use instead of at start (libraries only some screens need). A module is a
// file built next to the programs, installed in <libdir>/tavri_sms; it stays loaded for the rest of the run.
class ProgramModule
{
public:
    // The entry point `symbol` of module `fileName` ("tavri_html.so"), looked for next to the program, then
    // in the installed module directory. Null, and the reasons logged, when it cannot be loaded.
    static QFunctionPointer entry(const QString& fileName, const char* symbol);
};
