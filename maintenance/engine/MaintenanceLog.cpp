#include "MaintenanceLog.h"

#include "Connection.h"
#include "DbLocate.h"
#include "Globals.h"
#include "LogFile.h"

#include <QSaveFile>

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

bool WriteVersionFile(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Written beside and renamed into place, so a reader never sees a half-written file.
    QSaveFile file(AddBackslash(folder) + VersionFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write("9\r\n") != 3)
        return false;
    return file.commit();
}

bool ExecuteSQL(Connection& db, const QString& sql)
{
    if (db.execute(sql))
        return true;
    WriteLog("{i} SQL Update failed  : " + sql);
    return false;
}
