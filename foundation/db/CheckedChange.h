#pragma once
// A change statement typed by the user (the SQL console) meets the same rule as every write of
// the data layer: no text longer than its field. SQLite itself stores any length, so the rows the
// statement wrote are checked before its transaction commits; a text too long undoes it whole.
#include <QString>

class Connection;

struct CheckedChangeResult {
    bool ok = false;
    int rowsChanged = 0;
    QString error; // the engine's refusal, or the field whose text is too long
};

CheckedChangeResult ExecuteCheckedChange(Connection& connection, const QString& sql);
