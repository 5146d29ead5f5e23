#pragma once

#include <QColor>
#include <QList>
#include <QString>

struct Client;

// What can be done with one client of the table: the "Action" cell's buttons and the row's context menu.
enum class ClientAction
{
    SendSms,
    SendEmail,
    Edit,
    Delete
};

// The actions a row offers, with their labels (the buttons' tooltips and the menu entries) and colours.
class ClientActions
{
public:
    // In button order: "Send SMS" always, "Send Email" only with a non-empty e-mail, then "Edit" and
    // "Delete".
    static QList<ClientAction> available(const Client& client);
    static QString label(ClientAction action);
    static QColor color(ClientAction action);
    static QString iconName(ClientAction action);
};
