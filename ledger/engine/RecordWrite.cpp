#include "RecordWrite.h"

#include "Database.h"

namespace ledger {

RecordsetPtr openRowForSave(const QString& table, const QString& keyField, int& id, bool& isNew, QString* why)
{
    isNew = true;
    if (id != 0) {
        // Table and key names are fixed by the callers, never typed by a user.
        RecordsetPtr rs = db_OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db_QuoteName(table), db_QuoteName(keyField)),
            {id});
        if (!rs) {
            failWith(why, databaseRefused());
            return nullptr;
        }
        if (!rs->IsEOF()) {
            isNew = false;
            return rs;
        }
    } else {
        id = db_NextId();
        if (id == 0) {
            failWith(why, QStringLiteral("no record id could be drawn (%1)").arg(db_LastError()));
            return nullptr;
        }
    }
    RecordsetPtr add = db_OpenForAppend(table);
    if (!add || !add->AddNew() || !add->setField(keyField, id)) {
        failWith(why, databaseRefused(add.get()));
        return nullptr;
    }
    return add;
}

} // namespace ledger
