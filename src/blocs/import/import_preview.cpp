/*
 * Turns a checked row back into values: details reads the mapped cells, problemText explains an
 * Error or Duplicate, and importRow joins both with the action and the client to update; plan does
 * this for every data row in file order. Row numbers here count data rows, and tableRow skips the
 * header.
 */
#include "blocs/import/import_preview.h"

namespace {

// A blank cell becomes no value, so it never counts as a changed field.
std::optional<QString> given(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ClientDetails ImportPreview::details(int row) const
{
    const ColumnMapping& mapping = *settings.mapping;
    const int tableRowIndex = tableRow(row);
    const auto read = [&](int column) { return table->cell(tableRowIndex, column).trimmed(); };
    ClientDetails result;
    result.name = read(mapping.name);
    if (const QString last = read(mapping.lastName); !last.isEmpty())
        result.name = result.name.isEmpty() ? last : result.name + u' ' + last;
    const CheckedRow& checked = rows[size_t(row)];
    // A valid mobile is rebuilt from its stored digits, 447700900123 as "+447700900123"; otherwise
    // the cell is shown as typed, trimmed.
    result.mobile = checked.mobile ? u'+' + QString::number(checked.mobile) : read(mapping.mobile);
    result.email = given(read(mapping.email));
    result.city = given(read(mapping.city));
    result.dob = checked.dob().isValid() ? checked.dob().toString(Qt::ISODate) : given(read(mapping.dob));
    return result;
}

QString ImportPreview::problemText(int row) const
{
    const CheckedRow& checked = rows[size_t(row)];
    switch (checked.action()) {
    case ImportRowAction::Create:
    case ImportRowAction::Update:
        return {};
    case ImportRowAction::Duplicate:
        // For a duplicate within the file reference is a line number; for an existing client it is
        // an index into existing.
        if (!checked.existing)
            return QStringLiteral("Same mobile as line %1").arg(checked.reference);
        if (settings.duplicates == DuplicatePolicy::Update)
            return QStringLiteral("Already a client with these details");
        return QStringLiteral("Already a client: %1").arg((*existing)[checked.reference].name.left(100));
    case ImportRowAction::Error:
        break;
    }
    // A ragged row reports only its cell count, since its other cells were never checked.
    if (checked.errors & CheckedRow::Ragged)
        return QStringLiteral("The row has %1 cells; the %2 has %3")
            .arg(table->cellCount(tableRow(row)))
            .arg(settings.hasHeader ? QStringLiteral("header") : QStringLiteral("first row"))
            .arg(header.size());
    QStringList problems;
    if (checked.errors & CheckedRow::NameMissing)
        problems.append(QStringLiteral("Name is missing"));
    if (checked.errors & CheckedRow::MobileMissing)
        problems.append(QStringLiteral("Mobile is missing"));
    if (checked.errors & CheckedRow::MobileInvalid)
        problems.append(QStringLiteral("Mobile: ") + PhoneNormaliser::problemText(checked.mobileProblem));
    if (checked.errors & CheckedRow::EmailInvalid)
        problems.append(QStringLiteral("E-mail is not a valid address"));
    if (checked.errors & CheckedRow::DobInvalid)
        problems.append(QStringLiteral("Date of birth is not a date"));
    // Several problems join with "; ", for example "Name is missing; Mobile is missing".
    return problems.join(QStringLiteral("; "));
}

ImportRow ImportPreview::importRow(int row) const
{
    const CheckedRow& checked = rows[size_t(row)];
    ImportRow result;
    result.line = line(row);
    result.cells = table->cells(tableRow(row));
    result.details = details(row);
    result.action = checked.action();
    result.problem = problemText(row);
    if (checked.action() == ImportRowAction::Update) {
        result.existingClientId = (*existing)[checked.reference].id;
        // The name is always sent; e-mail, city and date of birth only when they differ from the
        // stored client.
        result.changes.name = result.details.name;
        if (checked.changedFields & CheckedRow::EmailField)
            result.changes.email = result.details.email;
        if (checked.changedFields & CheckedRow::CityField)
            result.changes.city = result.details.city;
        if (checked.changedFields & CheckedRow::DobField)
            result.changes.dob = result.details.dob;
    } else if (checked.action() == ImportRowAction::Duplicate && checked.existing) {
        // A duplicate of an existing client carries its id; a duplicate within the file carries
        // none.
        result.existingClientId = (*existing)[checked.reference].id;
    }
    return result;
}

ImportPlan ImportPreview::plan() const
{
    ImportPlan result;
    result.fileName = source->fileName;
    result.contentHash = source->contentHash;
    result.header = header;
    result.rows.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        result.rows.append(importRow(row));
    return result;
}
