#pragma once

#include <QString>

// The simulator's own log on stdout: start-up banner, credentials of the demo accounts,
// one-time codes (there is no mail server) and the listening address. Lines are flushed
// at once so that a parent process can read them while the simulator runs.
class Console
{
public:
    static void line(const QString& text);
};
