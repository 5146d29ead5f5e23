/*
 * Restricts file permissions with POSIX calls: a 077 umask for files created later, plus explicit
 * chmods for output descriptors, new directories and existing files.
 */
#include "private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void restrictDescriptor(int fd)
{
    struct stat info
    {
    };
    // Terminals, pipes and other users' files are left alone; only a regular file owned by this
    // effective user is changed.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return;
    // Clears the group and other bits and keeps the owner's: 0644 becomes 0600 and 0755 becomes
    // 0700.
    if ((info.st_mode & 0077) != 0)
        ::fchmod(fd, info.st_mode & 0700);
}

} // namespace

void PrivateFiles::restrictNewFiles()
{
    ::umask(0077);
}

void PrivateFiles::restrictOutput()
{
    restrictDescriptor(STDOUT_FILENO);
    restrictDescriptor(STDERR_FILENO);
}

bool PrivateFiles::makeDirectory(const QString& path)
{
    if (QFileInfo(path).isDir())
        return true;
    // Parents made here are private too (the umask is 077 once restrictNewFiles ran).
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void PrivateFiles::restrictFile(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
