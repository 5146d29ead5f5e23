#pragma once

#include "blocs/clients/client_details.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What an import does with one row of the file once it has been checked.
enum class ImportRowAction
{
    Create,    // a new client
    Update,    // an existing client (same mobile) whose differing fields are sent
    Duplicate, // skipped: the same mobile earlier in the file, or an existing client the user chose to skip
    Error,     // skipped: a required value is missing or a value is invalid
};

// One data row of an import file, as read and as checked.
struct ImportRow
{
    int line = 0;          // the row's number in the file, 1 for the first line (the header if there is one)
    QStringList cells;     // the row's cells as read, in the file's column order
    ClientDetails details; // the checked values: mobile in E.164, dob as YYYY-MM-DD
    ImportRowAction action = ImportRowAction::Create;
    QString problem;                        // why the row is a duplicate or an error, shown to the user
    std::optional<qint64> existingClientId; // Update: the client that is updated
    ClientDetails
        changes; // Update: only the fields that differ (name always set; empty optionals are left out)

    bool operator==(const ImportRow&) const = default;
};

// Everything an import run needs: the checked rows and where they go.
struct ImportPlan
{
    QString fileName;       // shown in the progress and the summary
    QByteArray contentHash; // SHA-256 of the file's bytes: the same file resumes the same run
    QStringList header;     // the file's header cells (or "Column 1", "Column 2", ... without a header)
    QList<ImportRow> rows;
    QList<qint64> campaignIds; // existing campaigns every imported client is put into
    QString newCampaignName;   // when not empty, a campaign created first and used as well

    bool operator==(const ImportPlan&) const = default;
};
