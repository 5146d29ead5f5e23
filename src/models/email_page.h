#pragma once

#include "models/received_email.h"

#include <QJsonObject>
#include <QList>

class JsonObjectView;

// One page of the mailbox's received or sent e-mails as the service lists them.
struct EmailPage
{
    QList<ReceivedEmail> emails; // in the service's order
    qint64 currentPage = 0;
    qint64 lastPage = 0;
    qint64 total = 0;

    // "data" (an array of e-mails), "current_page", "last_page" and "total" must all be there; throws
    // JsonTypeError otherwise ("data" judged first, then the numbers in that order).
    static EmailPage fromJson(JsonObjectView& json);
    static EmailPage fromJson(const QJsonObject& json);
};
