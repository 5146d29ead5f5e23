#pragma once

#include <QString>

// Keeps the simulator's data to its owner: the database holds password hashes and
// tokens, and the log (standard output) holds one-time codes.
class PrivateFiles
{
public:
    // Every file and directory the process creates from now on is its owner's only
    // (umask 077).
    static void restrictNewFiles();
    // Standard output and standard error, when they are regular files of this user (a
    // log the caller redirected into), become readable by their owner only (0600).
    static void restrictOutput();
    // Creates `path` (and missing parents) with mode 0700; an existing directory keeps
    // its mode. False when it cannot be created.
    static bool makeDirectory(const QString& path);
    // An existing file becomes 0600; a missing one is left missing.
    static void restrictFile(const QString& path);
};
