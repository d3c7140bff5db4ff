#include "FileReplace.h"

#include "DbLocate.h"
#include "Leftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
constexpr qint64 ChunkBytes = 100000;
}

namespace {
QString besideTemplate(const QString& target)
{
    // "Moravex.XXXXXX.new": the one pattern the next run looks for to remove a killed run's copy.
    return QFileInfo(target).absolutePath() + "/" + QFileInfo(target).completeBaseName() + ".XXXXXX.new";
}
} // namespace

QString DOS_NewFileBeside(const QString& target)
{
    QTemporaryFile file(besideTemplate(target));
    if (!file.open())
        return QString();
    file.setAutoRemove(false);
    return file.fileName();
}

QString DOS_CopyBeside(const QString& source, qint64 offset, qint64 length, const QString& target)
{
    QFile in(source);
    if (offset < 0 || !in.open(QIODevice::ReadOnly) || !in.seek(offset))
        return QString();
    if (length < 0)
        length = in.size() - offset;
    QTemporaryFile out(besideTemplate(target));
    if (!out.open())
        return QString();
    for (qint64 copied = 0; copied < length;) {
        const QByteArray chunk = in.read(qMin(ChunkBytes, length - copied));
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return QString(); // the temporary file removes itself
        copied += chunk.size();
    }
    // On disk before anyone renames it into place.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return QString();
    out.setAutoRemove(false);
    return out.fileName();
}

bool DOS_SyncFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

bool DOS_ReplaceFile(const QString& temporaryPath, const QString& target, QString* error)
{
    if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporaryPath);
    return false;
}

void DOS_DiscardCopy(QString& path)
{
    if (path.isEmpty())
        return;
    QFile::remove(path);
    QFile::remove(path + "-journal");
    path.clear();
}

int DOS_RemoveLeftoverCopies(const QString& folder)
{
    return RemoveLeftovers(folder, "(Moravex|" + VersionFileName + ")\\.[A-Za-z0-9]{6}\\.new(-journal)?");
}
