#pragma once

#include <QList>
#include <QString>

struct User;

// One small grey fact under a customer card's name: an icon (a name for Icons) and a text.
struct InfoChip
{
    QString icon;
    QString text;
    bool operator==(const InfoChip&) const = default;

    // The card's chips in order: the phone (when present), the address (when present), the device count and
    // the day the customer joined.
    static QList<InfoChip> of(const User& user);
};
