#pragma once

#include "blocs/import/import_preview.h"

#include <atomic>
#include <memory>
#include <variant>

// From a file's bytes to its checked preview: the encoding (guessed unless given), the text, the delimiter
// (guessed unless given), the rows, the header, the mapping (guessed from the header unless given), the
// date order (from the file unless given), the checks. Runs on any thread but the GUI's.
class ImportPipeline
{
public:
    // Cancelled: cancel was set before the preview was complete.
    struct Cancelled
    {
    };
    using Result = std::variant<std::shared_ptr<const ImportPreview>, QString, Cancelled>;

    // previous, when given, lends its rows if the file, encoding and delimiter are the same. A source read
    // from a file lets go of its bytes once they are split (the preview keeps it without them); the
    // file is read again for another encoding or delimiter.
    static Result run(std::shared_ptr<const ImportSource> source, ImportSettings settings,
                      std::shared_ptr<const QList<Client>> existing,
                      std::shared_ptr<const ImportPreview> previous = nullptr,
                      const std::atomic_bool* cancel = nullptr);
};
