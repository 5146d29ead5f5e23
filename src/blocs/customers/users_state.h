#pragma once

#include "models/user.h"

#include <QList>
#include <QString>

#include <variant>

// Nothing loaded yet.
struct UsersInitial
{
    bool operator==(const UsersInitial&) const = default;
};

// The customer list is being loaded.
struct UsersLoading
{
    bool operator==(const UsersLoading&) const = default;
};

// Every customer, in the service's order.
struct UsersLoaded
{
    QList<User> users;
    bool operator==(const UsersLoaded&) const = default;
};

// The last load or account action failed; message is the error's text form.
struct UsersError
{
    QString message;
    bool operator==(const UsersError&) const = default;
};

using UsersState = std::variant<UsersInitial, UsersLoading, UsersLoaded, UsersError>;
