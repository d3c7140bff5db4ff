#pragma once
// Services the maintenance operations share beyond the log: record ids on the connection an
// operation holds, closing a recordset, the restart of the program that handed over to us, and
// the file and disk routines of the wizards.
#include "Recordset.h"

#include <QString>
#include <QStringList>

class Connection;

// The next record id from Configuration.NextId on the given connection (seeded with the minutes
// since 1/1/2000 when Null), read and advanced in one statement. Yields to the event loop once
// first, except inside a transaction. 0 when the connection has no Configuration row.
int GetNextId(Connection& db);

// Closes the recordset when it is open; errors are ignored.
void CloseRecordset(Recordset& rs);
void CloseRecordset(RecordsetPtr& rs);

// The arguments the caller is started with again: "/altdb=" + AltDbName when it is not "Default",
// and "/expert" when the expert switch was given. "/nowarning" is not passed back.
QStringList RestartArguments();
// Starts AppStart again with RestartArguments(), detached and without a shell; nothing when
// AppStart is empty. A failed start is not reported. Yields to the event loop once.
void RestartCaller();

// True when a file can be created, written and deleted in the folder (which must exist).
bool DOS_FolderWritable(const QString& folder);
// Creates every folder of the path that is missing; always True.
bool DOS_MakeFolderTree(const QString& path);
// Bytes free to this user on the volume holding the path; 0 when it cannot be asked.
double DOS_FreeDiskSpace(const QString& path);
// A new, empty file readable by its owner only in the system's temporary folder, its name
// starting with the first three characters of the prefix; "" when none could be made.
QString DOS_GetTempFile(const QString& prefix);
