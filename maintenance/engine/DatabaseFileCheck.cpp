#include "DatabaseFileCheck.h"

#include "Connection.h"

#include <QFile>
#include <QFileInfo>

DatabaseFileKind CheckDatabaseFile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile())
        return DatabaseFileKind::Missing;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return DatabaseFileKind::Unreadable;
    // Every SQLite database file begins with these 16 bytes.
    static const QByteArray header("SQLite format 3\0", 16);
    if (in.read(header.size()) != header)
        return DatabaseFileKind::NotSqlite;
    in.close();

    // Read-only and without the in-use lock: looking must change nothing and block nobody.
    Connection db;
    if (!db.open(file, Connection::OpenExisting | Connection::ReadOnly | Connection::NoInUseLock))
        return DatabaseFileKind::OtherSqlite;
    const bool ours = db.tableExists(QStringLiteral("Configuration"));
    db.close();
    return ours ? DatabaseFileKind::Database : DatabaseFileKind::OtherSqlite;
}
