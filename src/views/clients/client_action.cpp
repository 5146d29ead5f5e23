#include "views/clients/client_action.h"

#include "models/client.h"

QList<ClientAction> ClientActions::available(const Client& client)
{
    QList<ClientAction> actions{ClientAction::SendSms};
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
    return {};
}

QColor ClientActions::color(ClientAction action)
{
    switch (action) {
    case ClientAction::SendSms:
        return QColor(0x43, 0xA0, 0x47); // green
    case ClientAction::SendEmail:
        return QColor(0xFB, 0x8C, 0x00); // orange
    case ClientAction::Edit:
        return QColor(0x0D, 0x47, 0xA1); // dark blue
    case ClientAction::Delete:
        return QColor(0xE5, 0x39, 0x35); // red
    }
    return Qt::black;
}

ClientIcons::Kind ClientActions::iconKind(ClientAction action)
{
    switch (action) {
    case ClientAction::SendSms:
        return ClientIcons::Kind::Sms;
    case ClientAction::SendEmail:
        return ClientIcons::Kind::Email;
    case ClientAction::Edit:
        return ClientIcons::Kind::Edit;
    case ClientAction::Delete:
        return ClientIcons::Kind::Delete;
    }
    return ClientIcons::Kind::Edit;
}
