#pragma once

#include <QStringList>

#include <optional>

// The console options of tavri_sms, read before any window exists (so they work without a display):
// --version prints the version, --help the usage. Other arguments are left to Qt.
class CommandLine
{
public:
    // The exit code when the process should end after printing, none when the app should start.
    static std::optional<int> handle(const QStringList& arguments);
};
