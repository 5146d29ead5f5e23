#pragma once

#include "blocs/import/checked_row.h"
#include "blocs/import/csv_table.h"
#include "blocs/import/import_row.h"
#include "blocs/import/import_settings.h"
#include "blocs/import/import_source.h"
#include "models/client.h"

#include <QStringList>

#include <memory>
#include <vector>

// A file read and checked with a set of settings, every guess resolved: what the preview table shows and
// what an import plan is made of. Shared read-only once built.
class ImportPreview
{
public:
    // The counts over the checked rows ("ready", "will update", "duplicates skipped", "errors").
    struct Counts
    {
        int ready = 0;
        int updates = 0;
        int duplicates = 0;
        int errors = 0;
        bool operator==(const Counts&) const = default;
    };

    std::shared_ptr<const ImportSource> source;
    std::shared_ptr<const CsvTable> table;
    ImportSettings settings;         // encoding, delimiter, mapping, region and date order all set
    bool dateOrderAmbiguous = false; // the dates read both ways and the file does not tell which
    QStringList header;              // the header cells, or "Column 1", "Column 2", ...
    std::shared_ptr<const QList<Client>> existing;
    std::vector<CheckedRow> rows; // one per data row
    Counts counts;

    int rowCount() const { return int(rows.size()); }
    int line(int row) const { return table->line(tableRow(row)); }
    QString cell(int row, int column) const { return table->cell(tableRow(row), column); }
    // The row's values: trimmed, the name joined, mobile in E.164 and dob as YYYY-MM-DD when they are
    // valid, else as read.
    ClientDetails details(int row) const;
    // Why the row is an error or a duplicate, empty for a row that is sent.
    QString problemText(int row) const;
    ImportRow importRow(int row) const;
    // Every row, checked, with the file's name, hash and header; no campaigns.
    ImportPlan plan() const;

private:
    int tableRow(int row) const { return settings.hasHeader ? row + 1 : row; }
};
