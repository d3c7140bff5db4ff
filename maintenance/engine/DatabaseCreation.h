#pragma once
// Making a new, empty "Moravex.mdb" in a folder with every table, field and index of the
// definition template, the default Configuration row, the standard transaction categories and
// the folder's "Version" file.
//
// The new database is built in a temporary file beside the target and renamed over it only when
// complete, so a failure leaves no half-made file and an old database intact. An old database is
// first locked exclusively: while another program has it open, creation refuses.
#include <QString>
#include <functional>

// Where the caller shows progress: a status text and a value from 0 to 100. Either may be empty.
struct CreationProgress {
    std::function<void(const QString&)> setStatus;
    std::function<void(int)> setProgress;
};

// Builds folder + "Moravex.mdb" (with or without a trailing "/"). True when every step succeeded.
// Logs each step while the maintenance log is open.
bool CreateNewDB(const CreationProgress& progress, const QString& folder);
