#include "MaintenanceServices.h"

#include "Connection.h"
#include "Database.h"
#include "Globals.h"
#include "Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace {
void yieldOnce()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
} // namespace

int GetNextId(Connection& db)
{
    // A queued click must not run in the middle of a transaction's writes.
    if (db.transactionDepth() == 0)
        yieldOnce();
    return db_NextId(db);
}

void CloseRecordset(Recordset& rs)
{
    db_CloseRecordset(rs);
}

void CloseRecordset(RecordsetPtr& rs)
{
    db_CloseRecordset(rs);
}

QStringList RestartArguments()
{
    QStringList args;
    if (AltDbName != QLatin1String("Default"))
        args << "/altdb=" + AltDbName;
    if (ExpertMode)
        args << QStringLiteral("/expert");
    return args;
}

void RestartCaller()
{
    if (!AppStart.isEmpty())
        StartProcess(AppStart, RestartArguments());
    yieldOnce();
}

bool DOS_FolderWritable(const QString& folder)
{
    if (folder.trimmed().isEmpty() || !QDir(folder).exists())
        return false;
    // A name of our own making, created exclusively: a file or link of that name already in the
    // folder is neither written through nor deleted.
    QTemporaryFile probe(AddBackslash(folder) + "testfile.ok.to.delete.XXXXXX");
    probe.setAutoRemove(false);
    if (!probe.open())
        return false;
    const bool written = probe.write("test\r\n") == 6 && probe.flush();
    probe.close();
    yieldOnce();
    const bool removed = probe.remove();
    return written && removed;
}

bool DOS_MakeFolderTree(const QString& path)
{
    if (!path.trimmed().isEmpty())
        QDir().mkpath(path);
    return true;
}

double DOS_FreeDiskSpace(const QString& path)
{
    const QStorageInfo volume(path);
    if (!volume.isValid() || !volume.isReady())
        return 0;
    const qint64 free = volume.bytesAvailable();
    return free > 0 ? double(free) : 0;
}

QString DOS_GetTempFile(const QString& prefix)
{
    QTemporaryFile file(QDir::temp().filePath(prefix.left(3) + "XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}
