#pragma once

#include "blocs/import/import_preview.h"
#include "blocs/import/import_settings.h"

#include <QString>

#include <memory>

// The import dialog's file and its checked preview.
struct ImportPreviewState
{
    QString fileName;        // the file chosen, empty before one is
    bool busy = false;       // the file is being read or checked with the current settings
    QString error;           // why the file cannot be imported (nothing else is shown then)
    ImportSettings settings; // the choices the next preview is made with; guesses filled in once made
    std::shared_ptr<const ImportPreview> preview; // the last complete preview of this file, or none

    bool operator==(const ImportPreviewState&) const = default;
};
