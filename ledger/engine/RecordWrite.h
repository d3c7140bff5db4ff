#pragma once
// What the ledger's row writers share: saying why a write stopped, and opening the row a save
// rewrites or adds.
#include "Recordset.h"

#include <QString>

namespace ledger {

// Sets *why when it is given and returns false, so a routine can end with `return refuse(...)`.
bool refuse(QString* why, const QString& reason);

// "the database refused the change (<error>)", the error taken from rs when it has one, else
// from the connection.
QString refusedByDatabase(const Recordset* rs = nullptr);

// Opens the row of table whose keyField holds id, ready to be rewritten; when id is 0 a new row
// is begun with a new id from the common counter, and when id names no row a new row is begun
// that keeps it. id then holds the row's id and isNew says which case it was. Null, with the
// reason in *why, when the database cannot be read or no id can be drawn.
RecordsetPtr openRowForSave(const QString& table, const QString& keyField, int& id, bool& isNew,
                            QString* why);

} // namespace ledger
