#pragma once

#include "blocs/import/birth_date_reader.h"
#include "blocs/import/column_mapping.h"

#include <QString>

#include <optional>

// What to do with a row whose mobile belongs to an existing client.
enum class DuplicatePolicy
{
    Skip,
    Update,
};

// How a file is read and checked. An empty or absent value is guessed from the file (or the system);
// the preview reports what was used.
struct ImportSettings
{
    QString encoding;
    char delimiter = 0;
    bool hasHeader = true;
    std::optional<ColumnMapping> mapping;
    QString region;
    std::optional<BirthDateReader::Order> dateOrder;
    DuplicatePolicy duplicates = DuplicatePolicy::Skip;

    bool operator==(const ImportSettings&) const = default;
};
