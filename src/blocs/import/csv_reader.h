#pragma once

#include "blocs/import/csv_table.h"

#include <QByteArrayView>

#include <atomic>
#include <optional>

// Splits UTF-8 text into rows and cells with libcsv (RFC 4180: quoted fields, doubled quotes, line breaks
// inside quotes, CRLF or LF), and guesses the delimiter of a file.
class CsvReader
{
public:
    // The rows of text split at delimiter; none when cancel was set meanwhile. A quote left open at the end
    // keeps what was read (the last row then shows as ragged or with a long cell).
    static std::optional<CsvTable> split(QByteArrayView text, char delimiter,
                                         const std::atomic_bool* cancel = nullptr);
    // Comma, semicolon or tab: the one that splits the file's first lines into the same number (two or
    // more) of cells most often; comma when none does.
    static char guessDelimiter(QByteArrayView text);
};
