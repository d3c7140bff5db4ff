#pragma once
// Compaction of the located database (DbFile) for the options wizard.
//
// The database is written compacted into a new, empty, owner-only file of a unique name beside it
// (VACUUM INTO), checked, and renamed over the database in one step. So the database is never
// missing and never half-written: any failure leaves it exactly as it was. The run holds the
// database's exclusive in-use lock throughout and is refused while another program has it open.
// A journal left by a program that ended mid-write is played back by SQLite when the file is
// read; it is never deleted here, and a journal still present refuses the replacement.
//
// Log lines: the old two-pass compaction's "Removing old destination file" is gone (the
// destination is new and empty), and its "Removing original database file", "Second pass
// compacting" and "Removing temporary file" fold into the one "Replacing original database file".
#include <QString>
#include <functional>

// Fills message with the text to show and returns True when the database was compacted.
bool CompressDatabase(QString& message);

// Tests fail the run between writing the compacted copy and putting it in place: the hook is
// asked with the copy's path, and False fails the run there. Returns the previous hook.
using CompactionHook = std::function<bool(const QString& compactedCopy)>;
CompactionHook SetCompactionHook(CompactionHook hook);

// The saving in whole percent, "#0": 0 when the old size is 0 KB.
QString CompactionSaving(qint64 oldKb, qint64 newKb);
