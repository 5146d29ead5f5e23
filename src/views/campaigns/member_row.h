#pragma once

#include <QColor>
#include <QList>
#include <QString>

// One check row of a campaign dialog's member list: a client or a customer.
struct MemberRow
{
    // A small coloured label after the title ("Pending", "Premium", ...).
    struct Chip
    {
        QString text;
        QColor background;
        QColor foreground;
        bool operator==(const Chip&) const = default;
    };

    qint64 id = 0;
    QString title;
    QString subtitle;
    QList<Chip> chips;
    bool checked = false;

    bool operator==(const MemberRow&) const = default;
};
