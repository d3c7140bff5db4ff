#include "FailureReason.h"

#include "Database.h"

bool failWith(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString databaseRefused(const Recordset* rs)
{
    QString error = rs ? rs->lastError() : QString();
    if (error.isEmpty())
        error = db_LastError();
    return databaseRefusedWith(error);
}

QString databaseRefusedWith(const QString& error)
{
    return error.isEmpty() ? QStringLiteral("the database refused the change")
                           : QStringLiteral("the database refused the change (%1)").arg(error);
}
