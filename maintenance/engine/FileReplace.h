#pragma once
// Replacing a file without a moment in which it is missing or half-written: the new content goes
// into a temporary file beside the target (same file system, readable by its owner only), which
// is renamed over the target only once it is complete.
#include <QString>

// The temporary copies this file makes are named "<base>.XXXXXX.new" (the target's name without
// its last suffix): "Moravex.XXXXXX.new" beside "Moravex.mdb".
//
// Copies length bytes from offset (0-based) of source into a new temporary file beside target;
// a length below 0 copies to the end. Returns the temporary file's path, "" on any failure (and
// nothing is left behind).
QString DOS_CopyBeside(const QString& source, qint64 offset, qint64 length, const QString& target);
// A new, empty file readable by its owner only beside target, under a name no other file had;
// "" when none could be made. The name is the caller's to keep or remove.
QString DOS_NewFileBeside(const QString& target);
// Writes what the system holds of the file to disk; False when it cannot be opened or synced.
bool DOS_SyncFile(const QString& path);
// Renames the temporary file over target in one step; on failure the temporary file is removed
// and target is as it was. The error text goes to *error when given.
bool DOS_ReplaceFile(const QString& temporaryPath, const QString& target, QString* error = nullptr);
// Removes a temporary database copy and its journal, and empties the path; nothing when empty.
void DOS_DiscardCopy(QString& path);
// Removes the temporary database copies ("Moravex.XXXXXX.new"), their journals and temporary
// Version files that a killed run left in folder; called while the database is locked
// exclusively, so no running operation's copy is among them. Returns how many went.
int DOS_RemoveLeftoverCopies(const QString& folder);
