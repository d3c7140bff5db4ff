#include "Leftovers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int RemoveLeftovers(const QString& folder, const QString& namePattern,
                    const std::function<bool(const QString&)>& isLeftover)
{
    const QRegularExpression name(QRegularExpression::anchoredPattern(namePattern));
    const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
    int removed = 0;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& entry : entries) {
        if (!name.match(entry).hasMatch())
            continue;
        const QString path = base + entry;
        const QByteArray encoded = QFile::encodeName(path);
        // Opened without following a link, and checked on the handle: what is removed is what
        // was checked.
        const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
        // A running operation holds its file's lock; a killed one's lock went with it.
        const bool idle = ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        struct stat now;
        const bool same = idle && ::lstat(encoded.constData(), &now) == 0 && now.st_dev == st.st_dev &&
                          now.st_ino == st.st_ino;
        if (same && (!isLeftover || isLeftover(path)) && ::unlink(encoded.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

LeftoverGuard::LeftoverGuard(int handle)
{
    if (handle >= 0 && ::flock(handle, LOCK_EX | LOCK_NB) == 0)
        m_handle = handle;
}

LeftoverGuard::~LeftoverGuard()
{
    if (m_handle >= 0)
        ::flock(m_handle, LOCK_UN);
}
