#include "NoFollowFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int flagsFor(NoFollowOpen how)
{
    switch (how) {
    case NoFollowOpen::ReadOnly:
        return O_RDONLY;
    case NoFollowOpen::ReadWrite:
        return O_RDWR;
    case NoFollowOpen::CreateReadWrite:
        return O_RDWR | O_CREAT;
    case NoFollowOpen::CreateExclusive:
        return O_RDWR | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}
} // namespace

bool NoFollowFile::openAt(const QString& path, NoFollowOpen how)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), flagsFor(how) | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        const int error = errno;
        setFileName(path);
        setErrorString(error == ELOOP ? QStringLiteral("%1 is a symbolic link; it is not followed").arg(path)
                                           : QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    const QIODevice::OpenMode mode = how == NoFollowOpen::ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!QFile::open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool NameTaken(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool RemoveFileOrLink(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}
