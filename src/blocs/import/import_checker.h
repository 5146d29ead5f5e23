#pragma once

#include "blocs/import/import_preview.h"

#include <atomic>

// The checks of every data row of a preview whose table, header and settings are set: required name and
// mobile, the mobile in E.164, the e-mail's syntax, the date of birth; then duplicates by mobile within the
// file and against the existing clients. Rows are checked in chunks on a thread pool, never on the GUI
// thread; the order of the file decides which of two rows with the same mobile is the duplicate.
class ImportChecker
{
public:
    static constexpr int kChunkRows = 4096;

    // Fills preview.rows and preview.counts; false when cancel was set meanwhile.
    static bool check(ImportPreview& preview, const std::atomic_bool* cancel = nullptr);
    // The digits of a mobile's E.164 form (0 when the number is refused).
    static quint64 mobileKey(const PhoneNormaliser& normaliser, const QString& mobile);
};
