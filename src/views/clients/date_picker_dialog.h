#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// Picks a date of birth: a calendar limited to 1 January 1900 .. today, starting at a given date (kept
// inside those limits). Accepted with "OK", cancelled with "Cancel" or by dismissing it.
class DatePickerDialog : public QDialog
{
    Q_OBJECT
public:
    static QDate earliestDate() { return QDate(1900, 1, 1); }

    DatePickerDialog(QDate start, QWidget* parent);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return m_calendar; }
    // A date written as the form shows it: "1990-05-01".
    static QString format(QDate date);

private:
    QCalendarWidget* m_calendar;
};
