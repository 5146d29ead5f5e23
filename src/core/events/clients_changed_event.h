#pragma once

// Clients were added or changed outside the clients screen's own state holder (an import): lists of clients
// read them again.
struct ClientsChangedEvent
{
};
