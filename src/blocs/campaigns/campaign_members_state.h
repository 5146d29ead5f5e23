#pragma once

#include "models/client.h"
#include "models/user.h"

#include <QList>
#include <QString>

// What a campaign dialog knows of the people it can put into a campaign.
struct CampaignMembersState
{
    bool loading = true;   // the list is being read (dialogs start loading)
    QList<Client> clients; // the business's clients (the add and edit dialogs)
    QList<User> users;     // the service's customers (the administrator's add dialog)
    bool saving = false;   // the edit dialog's change is being saved
    QString error;         // the last failure's text form; empty after a success

    bool operator==(const CampaignMembersState&) const = default;
};
