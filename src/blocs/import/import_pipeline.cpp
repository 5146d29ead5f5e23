/*
 * Resolves each setting in turn, guessing it only when left empty: the rows are borrowed from
 * previous or read, decoded and split; then the header, mapping, region and date order are
 * settled, stored in the preview, and ImportChecker::check fills its rows. Errors return as text.
 */
#include "blocs/import/import_pipeline.h"

#include "blocs/import/csv_reader.h"
#include "blocs/import/import_checker.h"
#include "blocs/import/text_encoding.h"

namespace {

constexpr int kHeaderCellChars = 100;

bool isCancelled(const std::atomic_bool* cancel)
{
    return cancel && cancel->load();
}

ColumnMapping defaultMapping(int columns)
{
    // Without a header, the order the export writes: name, mobile, e-mail, city, date of birth.
    const auto column = [columns](int index) { return index < columns ? index : -1; };
    ColumnMapping mapping;
    mapping.name = column(0);
    mapping.mobile = column(1);
    mapping.email = column(2);
    mapping.city = column(3);
    mapping.dob = column(4);
    return mapping;
}

// Unmapped (negative) columns always fit; any index at or past columns fails, so a mapping kept
// from a wider file is guessed again.
bool fits(const ColumnMapping& mapping, int columns)
{
    for (const int column :
         {mapping.name, mapping.lastName, mapping.mobile, mapping.email, mapping.city, mapping.dob})
        if (column >= columns)
            return false;
    return true;
}

} // namespace

ImportPipeline::Result ImportPipeline::run(std::shared_ptr<const ImportSource> source,
                                           ImportSettings settings,
                                           std::shared_ptr<const QList<Client>> existing,
                                           std::shared_ptr<const ImportPreview> previous,
                                           const std::atomic_bool* cancel)
{
    auto preview = std::make_shared<ImportPreview>();
    preview->source = std::make_shared<const ImportSource>(source->withoutBytes());
    preview->existing = existing ? std::move(existing) : std::make_shared<const QList<Client>>();
    // Rows are reused only for the same content hash and path, with the encoding and delimiter
    // either unset or equal to those previous used.
    const bool sameRows = previous && previous->source->contentHash == source->contentHash &&
                          previous->source->path == source->path &&
                          (settings.encoding.isEmpty() || settings.encoding == previous->settings.encoding) &&
                          (settings.delimiter == 0 || settings.delimiter == previous->settings.delimiter);
    if (sameRows) {
        settings.encoding = previous->settings.encoding;
        settings.delimiter = previous->settings.delimiter;
        preview->table = previous->table;
    } else {
        std::variant<QByteArray, QString> read = source->readBytes();
        source.reset(); // the bytes go with the last holder once split (a file can be read again)
        if (const QString* error = std::get_if<QString>(&read))
            return *error;
        QByteArray bytes = std::get<QByteArray>(std::move(read));
        if (settings.encoding.isEmpty())
            settings.encoding = TextEncoding::guess(bytes);
        // The decoded text lives only in the following block, so it is freed once split.
        CsvReader::Split table;
        {
            const TextEncoding::Decoded decoded = TextEncoding::toUtf8(bytes, settings.encoding);
            if (!decoded.error.isEmpty())
                return decoded.error;
            if (settings.delimiter == 0)
                settings.delimiter = CsvReader::guessDelimiter(decoded.text);
            table = CsvReader::split(decoded.text, settings.delimiter, cancel);
        }
        if (!table)
            return Cancelled{};
        if (const QString* error = std::get_if<QString>(&*table))
            return *error;
        bytes = QByteArray();
        preview->table = std::make_shared<const CsvTable>(std::get<CsvTable>(std::move(*table)));
    }
    if (isCancelled(cancel))
        return Cancelled{};
    const CsvTable& table = *preview->table;
    if (table.rowCount() == 0)
        return QStringLiteral("The file is empty.");
    // With a header, a single row means no data rows; without one, one row is one client.
    if (settings.hasHeader && table.rowCount() == 1)
        return QStringLiteral("The file has a header row but no clients.");

    if (settings.hasHeader) {
        for (const QString& cell : table.cells(0))
            preview->header.append(cell.trimmed().left(kHeaderCellChars));
    } else {
        // Without a header the column count comes from the first row; rows with another count
        // become Ragged in the checks.
        for (int column = 0; column < table.cellCount(0); ++column)
            preview->header.append(QStringLiteral("Column %1").arg(column + 1));
    }
    const int columns = int(preview->header.size());
    // A mapping that fits the columns is kept as given; otherwise it is guessed from the header
    // names or, with no header, taken in the export's column order.
    if (!settings.mapping || !fits(*settings.mapping, columns))
        settings.mapping =
            settings.hasHeader ? ColumnMapping::guess(preview->header) : defaultMapping(columns);
    if (settings.region.isEmpty())
        settings.region = PhoneNormaliser::defaultRegion();
    // Dates are read also when an order is chosen, so the ambiguity flag follows the current file;
    // with no dob column the loop is skipped and the evidence stays empty.
    if (!settings.dateOrder || settings.mapping->dob >= 0) {
        BirthDateReader::Evidence evidence;
        for (int row = settings.hasHeader ? 1 : 0; row < table.rowCount() && settings.mapping->dob >= 0;
             ++row)
            BirthDateReader::observe(table.cell(row, settings.mapping->dob), evidence);
        preview->dateOrderAmbiguous = evidence.ambiguous && !evidence.dayFirst && !evidence.monthFirst;
        if (!settings.dateOrder) {
            // Exactly one reading fitting picks it; both or neither fall back to the system order.
            if (evidence.dayFirst != evidence.monthFirst)
                settings.dateOrder =
                    evidence.dayFirst ? BirthDateReader::Order::DayFirst : BirthDateReader::Order::MonthFirst;
            else
                settings.dateOrder = BirthDateReader::systemOrder();
        }
    }
    // Stored before the checks, which read the mapping, region, date order and duplicate policy
    // from the preview.
    preview->settings = settings;
    if (!ImportChecker::check(*preview, cancel))
        return Cancelled{};
    return std::shared_ptr<const ImportPreview>(std::move(preview));
}
