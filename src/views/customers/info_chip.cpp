/*
 * Builds the grey fact chips under a customer card from a User: the phone and the address only
 * when set and non-empty, then the device count and the join day every time.
 */
#include "views/customers/info_chip.h"

#include "models/user.h"
#include "views/customers/customer_list_model.h"

QList<InfoChip> InfoChip::of(const User& user)
{
    QList<InfoChip> chips;
    if (user.phone && !user.phone->isEmpty())
        chips.append({QStringLiteral("phone"), *user.phone});
    if (user.address && !user.address->isEmpty())
        chips.append({QStringLiteral("location_on"), *user.address});
    chips.append({QStringLiteral("phone_android"), CustomerListModel::devicesText(user)});
    chips.append({QStringLiteral("today"), CustomerListModel::joinedText(user)});
    return chips;
}
