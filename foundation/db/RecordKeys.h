#pragma once
// The field that holds a table's record id: "Id" followed by the table's name, or by the name
// without its plural "s" (Transactions keeps IdTransaction). TransCategory (keyed by its text),
// Alerts and StatusLog have none. Every id is drawn from the one counter (db_NextId), so no two
// records of the database share one.
#include <QString>
#include <QStringList>

bool db_IsRecordKey(const QString& table, const QString& field);
// The key among the table's fields; empty when it has none.
QString db_RecordKeyField(const QString& table, const QStringList& fields);
