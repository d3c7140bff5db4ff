#include "MaintenanceLog.h"

#include "Connection.h"
#include "DbLocate.h"
#include "Globals.h"
#include "LogFile.h"

#include "FileReplace.h"

#include <QTemporaryFile>
#include <unistd.h>

bool OpenMaintenanceLog()
{
    CloseMaintenanceLog();
    LogFileNo = LogFileOpen(AppPath + "Cordexin.log");
    return LogFileNo != 0;
}

void CloseMaintenanceLog()
{
    if (LogFileNo != 0)
        LogFileClose(LogFileNo);
    LogFileNo = 0;
}

void WriteLog(const QString& line)
{
    LogFileWrite(LogFileNo, line);
}

QString LogValueLine(const QString& label, int width, const QString& value)
{
    return "{ } " + label.leftJustified(width, ' ') + ": " + value;
}

QString WriteVersionBeside(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    // Made new and owner-only, so nothing already at the name is written through.
    QTemporaryFile file(AddBackslash(folder) + VersionFileName + ".XXXXXX.new");
    if (!file.open())
        return QString();
    const QByteArray text = QByteArray::number(CurrentSchemaVersion) + "\r\n";
    if (file.write(text) != text.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return QString(); // the temporary file removes itself
    file.setAutoRemove(false);
    return file.fileName();
}

bool PlaceVersionFile(const QString& temporaryPath, const QString& folder)
{
    return !temporaryPath.isEmpty() && !folder.isEmpty() &&
           DOS_ReplaceFile(temporaryPath, AddBackslash(folder) + VersionFileName);
}

bool StampSchemaVersion(Connection& db)
{
    // A pragma takes no bound value; the number is our own constant.
    if (db.execute("PRAGMA user_version = " + QString::number(CurrentSchemaVersion)))
        return true;
    WriteLog("{*} Error stamping the schema version {" + db.lastError() + "}");
    return false;
}

bool ExecuteSQL(Connection& db, const QString& sql)
{
    if (db.execute(sql))
        return true;
    WriteLog("{i} SQL Update failed  : " + sql);
    return false;
}

QString LogEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}
