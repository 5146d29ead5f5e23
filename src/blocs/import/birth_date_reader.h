#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates of birth as files write them: ISO (1990-05-31), day/month/year or month/day/year with "/", "." or
// "-" between the parts and a four-digit year.
class BirthDateReader
{
public:
    enum class Order
    {
        DayFirst,   // 31/05/1990
        MonthFirst, // 05/31/1990
    };

    // What a set of dates says about their order.
    struct Evidence
    {
        bool dayFirst = false;   // some date reads only day first (its first part is over 12)
        bool monthFirst = false; // some date reads only month first
        bool ambiguous = false;  // some date reads both ways to different days
    };

    static std::optional<QDate> read(const QString& text, Order order);
    // Adds what text says about the order to evidence.
    static void observe(const QString& text, Evidence& evidence);
    // The order the system locale writes dates in.
    static Order systemOrder();
};
