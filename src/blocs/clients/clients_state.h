#pragma once

#include "models/client.h"

#include <QList>
#include <QString>

#include <variant>

// Nothing loaded yet.
struct ClientsInitial
{
    bool operator==(const ClientsInitial&) const = default;
};

// A load is running.
struct ClientsLoading
{
    bool operator==(const ClientsLoading&) const = default;
};

// The clients, in the order the service returned them.
struct ClientsLoaded
{
    QList<Client> clients;
    bool operator==(const ClientsLoaded&) const = default;
};

// A request failed; message is the error's text form.
struct ClientsError
{
    QString message;
    bool operator==(const ClientsError&) const = default;
};

using ClientsState = std::variant<ClientsInitial, ClientsLoading, ClientsLoaded, ClientsError>;
