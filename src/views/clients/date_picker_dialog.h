#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QSpinBox;

// Picks a date of birth: a calendar limited to 1 January 1900 .. today, starting at a given date (kept
// inside those limits). Above the days, a year field (typed or stepped with Up and Down) and a month list
// move the picked date to the same day of that month; the picked date is shown in the form's format at once.
// Enter in the year or month moves on to the days and never closes the dialog; Enter on a day picks it.
// Accepted with "OK", cancelled with "Cancel" or by dismissing it.
class DatePickerDialog : public QDialog
{
    Q_OBJECT
public:
    static QDate earliestDate() { return QDate(1900, 1, 1); }

    DatePickerDialog(QDate start, QWidget* parent);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return m_calendar; }
    QSpinBox* yearField() const { return m_year; }
    QComboBox* monthField() const { return m_month; }
    // A date written as the form shows it: "1990-05-01".
    static QString format(QDate date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The picked date moved to year and month (1..12), its day kept where the month has it.
    void moveTo(int year, int month);
    void showSelection();

    QCalendarWidget* m_calendar = nullptr;
    QSpinBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QLabel* m_picked = nullptr;
};
