#pragma once

#include "core/date_time.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

// Formats date-times with Unicode date pattern letters ("MMM dd, yyyy", "MMM d, y h:mm a",
// "EEE") in English (United States) whatever the machine's locale, in the value's own time
// zone: a UTC value is shown in UTC, a local one in local time.
class DateFormat
{
public:
    explicit DateFormat(QStringView pattern);

    QString format(const QDateTime& value) const;
    QString format(const DateTime& value) const { return format(value.toQDateTime()); }

    // The QLocale::toString format that the pattern was translated to.
    const QString& qtFormat() const { return m_qtFormat; }

    // Translates Unicode pattern letters to QLocale::toString's; text in quotes and any
    // character that is not a pattern letter is kept literally.
    static QString toQtFormat(QStringView pattern);

private:
    QString m_qtFormat;
};
