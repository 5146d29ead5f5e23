#pragma once

// The service answered 401 or reported an invalid token.
struct UserLoggedOutEvent
{
};
