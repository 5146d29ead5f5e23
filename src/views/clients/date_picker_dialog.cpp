/*
 * Builds a modal date picker in which a year spin box, a month combo box and a calendar with its
 * navigation bar hidden stay in step. Editing the year or month calls moveTo, which moves the
 * calendar's selection; the selection change calls showSelection, which updates the label and
 * writes back into the fields with their signals blocked so the loop stops there. An event filter
 * on the two fields turns Enter into a jump to the days grid, and showing the dialog focuses the
 * year with its text selected. selectedDate() gives the result after accept.
 */
#include "views/clients/date_picker_dialog.h"

#include "views/clients/clients_style.h"
#include "widgets/dialog_keys.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

DatePickerDialog::DatePickerDialog(QDate start, QWidget* parent) : QDialog(parent)
{
    // Made in the order of the Tab stops: year, month, days.
    m_year = new QSpinBox(this);
    m_month = new QComboBox(this);
    m_calendar = new QCalendarWidget(this);
    setObjectName(QStringLiteral("datePickerDialog"));
    setWindowTitle(QStringLiteral("Date of Birth"));
    setModal(true);

    const QDate today = QDate::currentDate();
    m_calendar->setObjectName(QStringLiteral("dobCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Date of Birth"));
    // A fixed US English locale gives English day names and a Sunday-first week whatever the
    // system locale is.
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setDateRange(earliestDate(), today);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    // A start outside the limits is pulled to the nearest one, e.g. 1850-03-04 becomes 1900-01-01;
    // an invalid start becomes today.
    m_calendar->setSelectedDate(start.isValid() ? std::clamp(start, earliestDate(), today) : today);
    // The year and the month take the place of the calendar's own navigation bar, which the keyboard cannot
    // reach.
    m_calendar->setNavigationBarVisible(false);
    if (auto* days = m_calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleName(QStringLiteral("Days"));

    m_year->setObjectName(QStringLiteral("dobYearField"));
    m_year->setAccessibleName(QStringLiteral("Year"));
    if (auto* yearText = m_year->findChild<QLineEdit*>())
        yearText->setAccessibleName(QStringLiteral("Year"));
    // The year range follows the calendar range, 1900 through the current year.
    m_year->setRange(earliestDate().year(), today.year());
    // Uses the calendar's already clamped selection, not the start passed in.
    m_year->setValue(m_calendar->selectedDate().year());
    m_year->installEventFilter(this);
    m_month->setObjectName(QStringLiteral("dobMonthField"));
    m_month->setAccessibleName(QStringLiteral("Month"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(english.standaloneMonthName(month), month);
    m_month->setCurrentIndex(m_calendar->selectedDate().month() - 1);
    m_month->installEventFilter(this);
    m_picked = new QLabel(this);
    m_picked->setObjectName(QStringLiteral("dobPickedDate"));
    m_picked->setTextFormat(Qt::PlainText);
    m_picked->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_year, &QSpinBox::valueChanged, this,
            [this](int year) { moveTo(year, m_month->currentIndex() + 1); });
    connect(m_month, &QComboBox::currentIndexChanged, this,
            [this](int index) { moveTo(m_year->value(), index + 1); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelection);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        // Page Up and Page Down on the days turn the page: the fields follow.
        const QSignalBlocker yearBlock(m_year);
        const QSignalBlocker monthBlock(m_month);
        // With the signals blocked, the fields follow the page without calling moveTo, which would
        // move the selection again.
        m_year->setValue(year);
        m_month->setCurrentIndex(month - 1);
    });

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("dateCancelButton"));
    ClientsStyle::makeTextButton(cancel);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("dateOkButton"));
    ClientsStyle::makeDarkButton(ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    DialogKeys::install(this, ok);
    // activated comes from double-clicking or pressing Enter on a day, and picks that day at once.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    // Fills the picked-date label before the dialog is first shown.
    showSelection();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* header = new QHBoxLayout;
    header->addWidget(m_year);
    header->addWidget(m_month);
    header->addStretch();
    header->addWidget(m_picked);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(header);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
}

void DatePickerDialog::moveTo(int year, int month)
{
    const QDate current = m_calendar->selectedDate();
    const QDate first(year, month, 1);
    // The day is capped at the target month's length: 31 January 1990 moved to February 1990 gives
    // 1990-02-28.
    const QDate moved(year, month, qMin(current.day(), first.daysInMonth()));
    // A month after the current one in the current year is clamped back to today, and a date
    // before 1900 to 1 January 1900.
    m_calendar->setSelectedDate(std::clamp(moved, m_calendar->minimumDate(), m_calendar->maximumDate()));
}

void DatePickerDialog::showSelection()
{
    const QDate date = m_calendar->selectedDate();
    m_picked->setText(format(date));
    // Blocked so setting the fields does not call moveTo and start the loop again.
    const QSignalBlocker yearBlock(m_year);
    const QSignalBlocker monthBlock(m_month);
    m_year->setValue(date.year());
    m_month->setCurrentIndex(date.month() - 1);
}

bool DatePickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_year || watched == m_month) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The typed year counts; the days are next, where Enter picks one.
            if (watched == m_year)
                m_year->interpretText();
            // The days grid is found by the name Qt gives it internally; if it is not found, Enter
            // is still consumed but focus stays put.
            if (auto* days = m_calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
                days->setFocus(Qt::OtherFocusReason);
            // Consuming the key keeps Enter from reaching the dialog's default-button handling, so
            // it never accepts from these fields.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DatePickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The year is typed over at once: "1985" replaces what is there.
    m_year->setFocus(Qt::OtherFocusReason);
    m_year->selectAll();
}

QDate DatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

QString DatePickerDialog::format(QDate date)
{
    // Always ISO order with zero padding, whatever the locale.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
