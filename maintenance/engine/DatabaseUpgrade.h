#pragma once
// Bringing the database of DbFolder up to the definition template and schema version 9.
//
// The database and its Version file are first copied into a safety archive (a backup archive in
// the user's temporary folder, readable by its owner only). Every change is then made to a working
// copy beside the database, which is renamed over it only when every step has succeeded; the new
// Version file is written last. When any step fails, the files are put back from the safety
// archive, so the database is left exactly as it was. The database is held under its exclusive
// lock from the backup to the end: while another program has it open, the upgrade refuses.
#include "DatabaseCreation.h"

#include <QString>
#include <functional>

// Progress as for creation: the status caption and a value from 0 to 100.
bool UpgradeDB(const CreationProgress& progress);

// The steps, numbered as the log and the captions follow them.
namespace UpgradeStep {
enum : int {
    ReadVersion = 2,
    LoadTemplate = 3,
    Backup = 4,
    Open = 5,
    CleanNulls = 6,
    DeleteIndexes = 7,
    ReadSchema = 8,
    Compare = 9,
    AddFields = 10,
    UpdateFields = 11,
    Scripts = 12,
    DeleteFields = 13,
    DeleteTables = 14,
    AddIndexes = 15,
    Configuration = 16,
    Close = 17,
    WriteVersion = 18,
};
}

// Tests make a step fail after its work: the hook is asked after each step from 3 to 18 and a
// False answer fails that step. Returns the previous hook.
using UpgradeStepHook = std::function<bool(int step)>;
UpgradeStepHook SetUpgradeStepHook(UpgradeStepHook hook);

// The safety archive of the last run (left in the temporary folder, whatever the outcome). While
// a run goes on its archive ends in ".part" and is held; the next run removes such an archive
// that a killed run left.
QString LastUpgradeSafetyArchive();
