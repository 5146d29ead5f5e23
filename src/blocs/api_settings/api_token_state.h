#pragma once

#include <QString>

#include <optional>

// What the API settings screen shows about the webhook token.
struct ApiTokenState
{
    bool loading = true;          // the token is being read from the service
    std::optional<QString> token; // the account's token; none until read or generated
    bool generating = false;      // a new token is being generated
    QString error;                // the last failure's text form; empty after a success

    bool operator==(const ApiTokenState&) const = default;
};
