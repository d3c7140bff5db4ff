#pragma once
// What the ledger's row writers share: opening the row a save rewrites or adds, and saying why a
// write stopped (FailureReason.h).
#include "FailureReason.h"
#include "Recordset.h"

#include <QString>

namespace ledger {

// Opens the row of table whose keyField holds id, ready to be rewritten; when id is 0 a new row
// is begun with a new id from the common counter, and when id names no row a new row is begun
// that keeps it. id then holds the row's id and isNew says which case it was. Null, with the
// reason in *why, when the database cannot be read or no id can be drawn.
RecordsetPtr openRowForSave(const QString& table, const QString& keyField, int& id, bool& isNew,
                            QString* why);

} // namespace ledger
