/*
 * Checks run in two passes. A parallel pass gives each data row its own slot in preview.rows, so
 * chunks share only read-only input. A sequential pass then sorts the valid rows by mobile to mark
 * duplicates within the file, looks the rest up among the existing clients, picks Update or
 * Duplicate by comparing fields, and fills the counts.
 */
#include "blocs/import/import_checker.h"

#include "blocs/import/email_syntax.h"

#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>

static_assert(sizeof(CheckedRow) <= 24, "a preview holds one CheckedRow for each row of the file");

namespace {

struct RowInput
{
    const CsvTable& table;
    const ColumnMapping& mapping;
    const PhoneNormaliser& phones;
    BirthDateReader::Order order;
    int columns;
};

CheckedRow checkRow(const RowInput& in, int tableRow)
{
    CheckedRow row;
    // A row whose cell count differs from the header's is only marked Ragged; none of its cells
    // are read.
    if (in.table.cellCount(tableRow) != in.columns) {
        row.errors = CheckedRow::Ragged;
        row.setAction(ImportRowAction::Error);
        return row;
    }
    // An unmapped column (-1) reads as empty, so an unmapped mobile counts as missing and an
    // unmapped e-mail or date is never checked.
    const auto read = [&](int column) { return in.table.cell(tableRow, column).trimmed(); };
    if (read(in.mapping.name).isEmpty() && read(in.mapping.lastName).isEmpty())
        row.errors |= CheckedRow::NameMissing;
    const QString mobile = read(in.mapping.mobile);
    if (mobile.isEmpty()) {
        row.errors |= CheckedRow::MobileMissing;
    } else {
        const PhoneNormaliser::Result result = in.phones.normalise(mobile);
        if (result.problem != PhoneNormaliser::Problem::None) {
            row.errors |= CheckedRow::MobileInvalid;
            row.mobileProblem = result.problem;
        } else {
            // Stored as the digits after "+" so the row stays small: "+447700900123" becomes
            // 447700900123.
            row.mobile = QStringView(result.e164).sliced(1).toULongLong();
        }
    }
    if (const QString email = read(in.mapping.email); !email.isEmpty() && !isEmailAddress(email))
        row.errors |= CheckedRow::EmailInvalid;
    if (const QString dob = read(in.mapping.dob); !dob.isEmpty()) {
        const std::optional<QDate> date = BirthDateReader::read(dob, in.order);
        if (date)
            row.dobDay = qint32(date->toJulianDay());
        else
            row.errors |= CheckedRow::DobInvalid;
    }
    if (row.errors)
        row.setAction(ImportRowAction::Error);
    return row;
}

// Only a value given in the file can differ; a stored null counts as empty and is trimmed like the
// file's value, so "Leeds" against " Leeds " is no change.
bool differs(const std::optional<QString>& fromFile, const std::optional<QString>& stored)
{
    return fromFile && *fromFile != stored.value_or(QString()).trimmed();
}

// The pool the chunks run on; not the global one, which runs the caller.
QThreadPool& checkPool()
{
    // Created once on first use and kept for the program's life, with at least one thread even
    // when idealThreadCount reports fewer.
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        return created;
    }();
    return *pool;
}

} // namespace

quint64 ImportChecker::mobileKey(const PhoneNormaliser& normaliser, const QString& mobile)
{
    const PhoneNormaliser::Result result = normaliser.normalise(mobile);
    // sliced(1) drops the leading "+"; a refused number gives 0, which check never uses as a key.
    return result.e164.isEmpty() ? 0 : QStringView(result.e164).sliced(1).toULongLong();
}

bool ImportChecker::check(ImportPreview& preview, const std::atomic_bool* cancel)
{
    const int first = preview.settings.hasHeader ? 1 : 0;
    const int count = std::max(0, preview.table->rowCount() - first);
    const PhoneNormaliser phones(preview.settings.region);
    const RowInput input{*preview.table, *preview.settings.mapping, phones, *preview.settings.dateOrder,
                         int(preview.header.size())};
    preview.rows.assign(size_t(count), CheckedRow{});
    // Ceiling division: 10,000 rows make 3 chunks, rows 0-4095, 4096-8191 and 8192-9999; each
    // writes only its own slots, so no locking is needed.
    std::vector<int> chunks((count + kChunkRows - 1) / kChunkRows);
    std::iota(chunks.begin(), chunks.end(), 0);
    QtConcurrent::blockingMap(&checkPool(), chunks, [&](int chunk) {
        // A cancelled run skips the chunks not yet started; their rows stay default, and check
        // returns false before they are used.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return;
        const int end = std::min(count, (chunk + 1) * kChunkRows);
        for (int row = chunk * kChunkRows; row < end; ++row)
            preview.rows[size_t(row)] = checkRow(input, row + first);
    });
    if (cancel && cancel->load())
        return false;

    QHash<quint64, int> existingByMobile;
    // Maps a mobile's digits to the index in existing of the first client with it; clients whose
    // number is refused get no entry.
    for (int index = 0; index < preview.existing->size(); ++index)
        if (const quint64 key = mobileKey(phones, (*preview.existing)[index].mobile);
            key && !existingByMobile.contains(key)) // the first client with a mobile wins
            existingByMobile.insert(key, index);
    // The first row with a mobile keeps it; later ones are duplicates of its line. Sorting (mobile, row)
    // pairs finds them with less memory than a hash of every mobile.
    std::vector<std::pair<quint64, int>> byMobile;
    byMobile.reserve(size_t(count));
    for (int index = 0; index < count; ++index)
        if (preview.rows[size_t(index)].action() != ImportRowAction::Error)
            byMobile.emplace_back(preview.rows[size_t(index)].mobile, index);
    // Pairs sort by mobile, then by row, so each run of equal mobiles starts at the earliest row
    // in the file.
    std::sort(byMobile.begin(), byMobile.end());
    for (size_t i = 1; i < byMobile.size(); ++i) {
        if (byMobile[i].first != byMobile[i - 1].first)
            continue;
        // Walks back to the run's first entry: for rows 3, 7 and 9 with one mobile, rows 7 and 9
        // become duplicates referring to the file line of row 3.
        size_t first = i - 1;
        while (first > 0 && byMobile[first - 1].first == byMobile[i].first)
            --first;
        CheckedRow& row = preview.rows[size_t(byMobile[i].second)];
        row.setAction(ImportRowAction::Duplicate);
        // Here reference is a file line; for a match with an existing client it is an index into
        // existing.
        row.reference = preview.line(byMobile[first].second);
    }
    std::vector<std::pair<quint64, int>>().swap(byMobile);

    ImportPreview::Counts counts;
    for (int index = 0; index < count; ++index) {
        CheckedRow& row = preview.rows[size_t(index)];
        if (row.action() == ImportRowAction::Error) {
            ++counts.errors;
            continue;
        }
        if (row.action() == ImportRowAction::Duplicate) {
            ++counts.duplicates;
            continue;
        }
        const auto match = existingByMobile.constFind(row.mobile);
        if (match == existingByMobile.cend()) {
            ++counts.ready;
            continue;
        }
        row.existing = true;
        row.reference = match.value();
        // Under any other policy changedFields stays 0, so a row matching an existing client
        // counts as a duplicate.
        if (preview.settings.duplicates == DuplicatePolicy::Update) {
            const Client& client = (*preview.existing)[match.value()];
            const ClientDetails details = preview.details(index);
            if (details.name != client.name.trimmed())
                row.changedFields |= CheckedRow::NameField;
            if (differs(details.email, client.email))
                row.changedFields |= CheckedRow::EmailField;
            if (differs(details.city, client.city))
                row.changedFields |= CheckedRow::CityField;
            // Only the first ten characters of the stored date, its YYYY-MM-DD part, are compared
            // with the file's.
            if (details.dob && *details.dob != client.dob.value_or(QString()).left(10))
                row.changedFields |= CheckedRow::DobField;
        }
        row.setAction(row.changedFields ? ImportRowAction::Update : ImportRowAction::Duplicate);
        ++(row.changedFields ? counts.updates : counts.duplicates);
    }
    preview.counts = counts;
    return true;
}
