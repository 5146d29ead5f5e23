#pragma once

#include "blocs/import/csv_table.h"

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <optional>
#include <variant>

// Splits UTF-8 text into rows and cells with libcsv (RFC 4180: quoted fields, doubled quotes, line breaks
// inside quotes, CRLF or LF), and guesses the delimiter of a file.
class CsvReader
{
public:
    // Beyond these a file is no list of clients, and its offsets alone would take hundreds of megabytes.
    static constexpr int kMaxRowCells = 1000;
    static constexpr qint64 kMaxCells = 30'000'000;

    // The rows, or the text that says why the file is refused; none when cancelled.
    using Split = std::optional<std::variant<CsvTable, QString>>;

    // The rows of text split at delimiter; none when cancel was set meanwhile. A quote left open at the end
    // keeps what was read (the last row then shows as ragged or with a long cell).
    static Split split(QByteArrayView text, char delimiter, const std::atomic_bool* cancel = nullptr);
    // Comma, semicolon or tab: the one that splits the file's first lines into the same number (two or
    // more) of cells most often; comma when none does.
    static char guessDelimiter(QByteArrayView text);
};
