#pragma once

// The service answered a failing status other than 401.
struct ErrorAlertEvent
{
};
