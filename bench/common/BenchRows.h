#pragma once
// A row of any table for a benchmark's database, written as a screen writes it (an appending
// recordset, the key from the record counter); its key, 0 when it was refused.
#include "Database.h"
#include "DbValue.h"
#include "Recordset.h"

#include <QMap>
#include <QString>

inline int addBenchRow(const QString& table, const QString& key, const QMap<QString, DbValue>& fields)
{
    const RecordsetPtr rs = db_OpenForAppend(table);
    const int id = rs && rs->AddNew() ? db_NextId() : 0;
    if (id == 0 || !rs->setField(key, id))
        return 0;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!rs->setField(it.key(), it.value()))
            return 0;
    }
    return rs->Update() ? id : 0;
}
