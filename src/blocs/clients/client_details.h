#pragma once

#include <QString>

#include <optional>

// A client's details as the client dialogs collect them: texts as typed; an empty optional field is none.
struct ClientDetails
{
    QString name;
    QString mobile;
    std::optional<QString> email;
    std::optional<QString> city;
    std::optional<QString> dob; // YYYY-MM-DD

    bool operator==(const ClientDetails&) const = default;
};
