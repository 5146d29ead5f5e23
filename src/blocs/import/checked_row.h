#pragma once

#include "blocs/import/import_row.h"
#include "blocs/import/phone_normaliser.h"

#include <QDate>

// The outcome of the checks for one data row, kept small (a preview holds one per row): the mobile as the
// digits of its E.164 form, what is wrong as flags, and the line or client a duplicate refers to.
struct CheckedRow
{
    enum Error : quint16
    {
        Ragged = 1,
        NameMissing = 2,
        MobileMissing = 4,
        MobileInvalid = 8,
        EmailInvalid = 16,
        DobInvalid = 32,
    };
    enum Field : quint8
    {
        NameField = 1,
        EmailField = 2,
        CityField = 4,
        DobField = 8,
    };

    quint64 mobile = 0;       // E.164 without the "+", 0 when none
    qint32 dobDay = 0;        // the date of birth as a Julian day, 0 when none
    qint32 reference = -1;    // Duplicate: the earlier row's line, or the existing client's index
    quint16 errors = 0;       // Error flags
    quint8 changedFields = 0; // Update: Field flags of what differs
    quint8 actionCode = quint8(ImportRowAction::Create);
    PhoneNormaliser::Problem mobileProblem = PhoneNormaliser::Problem::None;
    bool existing = false; // Duplicate: reference is an existing client (else a line of the file)

    ImportRowAction action() const { return ImportRowAction(actionCode); }
    void setAction(ImportRowAction value) { actionCode = quint8(value); }
    QDate dob() const { return dobDay ? QDate::fromJulianDay(dobDay) : QDate(); }
};
