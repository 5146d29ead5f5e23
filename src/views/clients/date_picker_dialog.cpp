#include "views/clients/date_picker_dialog.h"

#include "views/clients/clients_style.h"
#include "widgets/dialog_keys.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

DatePickerDialog::DatePickerDialog(QDate start, QWidget* parent)
    : QDialog(parent), m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("datePickerDialog"));
    setWindowTitle(QStringLiteral("Date of Birth"));
    setModal(true);

    const QDate today = QDate::currentDate();
    m_calendar->setObjectName(QStringLiteral("dobCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Date of Birth"));
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setDateRange(earliestDate(), today);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    m_calendar->setSelectedDate(start.isValid() ? std::clamp(start, earliestDate(), today) : today);
    // The calendar's own controls carry no names for assistive technology.
    const std::pair<const char*, const char*> parts[] = {{"qt_calendar_prevmonth", "Previous month"},
                                                         {"qt_calendar_nextmonth", "Next month"},
                                                         {"qt_calendar_monthbutton", "Month"},
                                                         {"qt_calendar_yearbutton", "Year"},
                                                         {"qt_calendar_calendarview", "Days"}};
    for (const auto& [name, label] : parts) {
        if (auto* part = m_calendar->findChild<QWidget*>(QLatin1String(name)))
            part->setAccessibleName(QLatin1String(label));
    }

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("dateCancelButton"));
    ClientsStyle::makeTextButton(cancel);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("dateOkButton"));
    ClientsStyle::makeDarkButton(ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    DialogKeys::install(this, ok);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_calendar);
    layout->addLayout(buttons);
}

QDate DatePickerDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

QString DatePickerDialog::format(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
