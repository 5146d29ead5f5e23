#pragma once

#include <QStringList>

// Which column of the file feeds each client field (-1: none). The name is the name column, or the name
// column and the last-name column joined with a space (a file with "First name" and "Last name").
struct ColumnMapping
{
    int name = -1;
    int lastName = -1;
    int mobile = -1;
    int email = -1;
    int city = -1;
    int dob = -1;

    // The columns guessed from header cells in their common spellings, case, spaces, dashes and
    // underscores ignored; the first matching column wins.
    static ColumnMapping guess(const QStringList& header);

    bool operator==(const ColumnMapping&) const = default;
};
