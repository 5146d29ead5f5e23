/*
 * Reads dates of birth written with a four-digit year. split breaks the text into three numbers
 * and marks ISO order when the year comes first. read builds the date in the given order, and
 * observe gathers which orders a column's dates allow.
 */
#include "blocs/import/birth_date_reader.h"

#include <QLocale>

namespace {

struct Parts
{
    int first = 0;
    int second = 0;
    int third = 0;
    bool iso = false;
};

// Digits, one separator kind, digits, the same separator, digits; nothing else but spaces around.
std::optional<Parts> split(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only eight to ten characters are accepted, e.g. "1/2/1990" or "1990-05-31", and anything
    // else is refused before scanning.
    if (trimmed.size() > 10 || trimmed.size() < 8)
        return std::nullopt;
    QChar separator;
    int numbers[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : trimmed) {
        if (c.isDigit() && c.unicode() < 128) {
            numbers[part] = numbers[part] * 10 + (c.unicode() - '0');
            ++lengths[part];
        } else if (c == u'/' || c == u'.' || c == u'-') {
            // A second kind of separator, a third separator or an empty part, such as "12//1990",
            // is refused.
            if ((separator != QChar() && c != separator) || part == 2 || lengths[part] == 0)
                return std::nullopt;
            separator = c;
            ++part;
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || lengths[2] == 0)
        return std::nullopt;
    if (lengths[0] == 4 && lengths[1] <= 2 && lengths[2] <= 2)
        return Parts{numbers[0], numbers[1], numbers[2], true};
    // "31/05/1990" gives 31, 5 and 1990 with iso false, and the caller decides which of the first
    // two is the day.
    if (lengths[2] == 4 && lengths[0] <= 2 && lengths[1] <= 2)
        return Parts{numbers[0], numbers[1], numbers[2], false};
    return std::nullopt;
}

} // namespace

std::optional<QDate> BirthDateReader::read(const QString& text, Order order)
{
    const std::optional<Parts> parts = split(text);
    if (!parts)
        return std::nullopt;
    QDate date;
    if (parts->iso)
        date = QDate(parts->first, parts->second, parts->third);
    else if (order == Order::DayFirst)
        date = QDate(parts->third, parts->second, parts->first);
    else
        date = QDate(parts->third, parts->first, parts->second);
    // QDate rejects impossible dates, so "31/05/1990" read month first (month 31) gives no date.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void BirthDateReader::observe(const QString& text, Evidence& evidence)
{
    const std::optional<Parts> parts = split(text);
    if (!parts || parts->iso)
        return;
    // "31/05/1990" adds day first, "05/31/1990" adds month first and "03/04/1990" adds ambiguous.
    // "05/05/1990" reads the same both ways and adds nothing.
    if (parts->first > 12 && parts->second <= 12)
        evidence.dayFirst = true;
    else if (parts->second > 12 && parts->first <= 12)
        evidence.monthFirst = true;
    else if (parts->first <= 12 && parts->second <= 12 && parts->first != parts->second)
        evidence.ambiguous = true;
}

BirthDateReader::Order BirthDateReader::systemOrder()
{
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    // "M/d/yy" reads month first; a format with the day first, or one lacking either letter, reads
    // day first.
    return month >= 0 && day >= 0 && month < day ? Order::MonthFirst : Order::DayFirst;
}
