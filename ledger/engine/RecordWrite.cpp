#include "RecordWrite.h"

#include "Database.h"

namespace ledger {

bool refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString refusedByDatabase(const Recordset* rs)
{
    QString detail = rs ? rs->lastError() : QString();
    if (detail.isEmpty())
        detail = db_LastError();
    if (detail.isEmpty())
        return QStringLiteral("the database refused the change");
    return QStringLiteral("the database refused the change (%1)").arg(detail);
}

RecordsetPtr openRowForSave(const QString& table, const QString& keyField, int& id, bool& isNew, QString* why)
{
    isNew = true;
    if (id != 0) {
        // Table and key names are fixed by the callers, never typed by a user.
        RecordsetPtr rs = db_OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db_QuoteName(table), db_QuoteName(keyField)),
            {id});
        if (!rs) {
            refuse(why, refusedByDatabase());
            return nullptr;
        }
        if (!rs->IsEOF()) {
            isNew = false;
            return rs;
        }
    } else {
        id = db_NextId();
        if (id == 0) {
            refuse(why, QStringLiteral("no record id could be drawn (%1)").arg(db_LastError()));
            return nullptr;
        }
    }
    RecordsetPtr add = db_OpenForAppend(table);
    if (!add || !add->AddNew() || !add->setField(keyField, id)) {
        refuse(why, refusedByDatabase(add.get()));
        return nullptr;
    }
    return add;
}

} // namespace ledger
