#pragma once
// The one way a save comes to its row: open the row to rewrite, or add one under a new id. Every
// writer of a keyed row (the ledger's rows, the mortgage and rent logs, the editor base) opens its
// row here and then sets its fields and calls Update.
#include "Recordset.h"

#include <QString>

// What becomes of an id that names no row when the save comes to it (the row was removed
// elsewhere meanwhile).
enum class MissingRow {
    KeepId, // a new row is begun that keeps the id
    NewId,  // a new row is begun under a new id from the common counter, never the missing one
};

struct RowForSave {
    RecordsetPtr rs;    // on the row to rewrite, or with a new row begun; null when it failed
    int id = 0;         // the row's id, the key field already set on a new row
    bool added = false; // a new row was begun
    bool noId = false;  // failed because the counter gave no id
    QString error;      // the database's error text when it failed

    // Why it failed, as the engines word it: "no record id could be drawn (...)" or "the database
    // refused the change (...)".
    QString reason() const;
};

// Opens the row of table whose keyField holds id, ready to be rewritten. Id 0 begins a new row
// under a new id from the common counter; an id that names no row follows the rule. With no key
// field the table's one row is opened, or begun when the table is empty. Table and key names are
// fixed by the callers, never typed by a user.
RowForSave db_OpenRowForSave(const QString& table, const QString& keyField, int id, MissingRow rule);
