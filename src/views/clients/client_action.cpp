/*
 * Maps a client to the actions its row offers, and maps each action to its label, colour and icon
 * name.
 */
#include "views/clients/client_action.h"

#include "models/client.h"
#include "widgets/palette.h"

QList<ClientAction> ClientActions::available(const Client& client)
{
    QList<ClientAction> actions{ClientAction::SendSms};
    // A missing e-mail and an empty one both leave out SendEmail. For a client with email "", the
    // list is SendSms, Edit, Delete.
    if (client.email && !client.email->isEmpty())
        actions.append(ClientAction::SendEmail);
    actions.append(ClientAction::Edit);
    actions.append(ClientAction::Delete);
    return actions;
}

QString ClientActions::label(ClientAction action)
{
    switch (action) {
    case ClientAction::SendSms:
        return QStringLiteral("Send SMS");
    case ClientAction::SendEmail:
        return QStringLiteral("Send Email");
    case ClientAction::Edit:
        return QStringLiteral("Edit");
    case ClientAction::Delete:
        return QStringLiteral("Delete");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QColor ClientActions::color(ClientAction action)
{
    switch (action) {
    case ClientAction::SendSms:
        return Palette::kGreen; // green
    case ClientAction::SendEmail:
        return Palette::kOrange; // orange
    case ClientAction::Edit:
        return Palette::kDarkBlue; // dark blue
    case ClientAction::Delete:
        return Palette::kRed; // red
    }
    // Same fallback: a value outside the enum gets black.
    return Qt::black;
}

QString ClientActions::iconName(ClientAction action)
{
    switch (action) {
    case ClientAction::SendSms:
        return QStringLiteral("sms");
    case ClientAction::SendEmail:
        return QStringLiteral("email");
    case ClientAction::Edit:
        return QStringLiteral("edit");
    case ClientAction::Delete:
        return QStringLiteral("delete");
    }
    // Same fallback: a value outside the enum gets the edit icon.
    return QStringLiteral("edit");
}
