#pragma once
// One backup run: test the destination folder, archive the database, its version file and the
// settings file (and, when the settings ask for it, every document template and linked file) into
// a new archive, remove archives past their keep period, and note the date. Every step is told to
// the log as (icon, result text, action text); the backup screen shows those rows.
#include "BaRConfig.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <utility>
#include <functional>

namespace BackupIcon {
enum : int { Information = 1, Success = 2, Warning = 3, Failure = 4 };
}

using BackupLog = std::function<void(int icon, const QString& resultText, const QString& actionText)>;

// The document templates ("[d]" + path) and linked files ("[f]" + path) the database refers to,
// read on a connection of its own; empty when the database cannot be read.
QStringList GatherRelatedFiles();

// The path a related file is archived under: absolute and canonical (links and ".." resolved),
// or absolute when the file is not there.
QString ArchivedPath(const QString& typed);

// A run writes its archive under a temporary name ("Moravex.XXXXXX.mvb.part") and gives it its
// number only once every entry is whole. Cleans folder before a run: removes the unfinished
// archives killed runs left (this user's files, no links, none a running backup holds), and sets
// aside each numbered archive that does not read whole (BaR_IsWholeArchive; this user's regular
// files only) as "Moravex.<k>.damaged.mvb" (".damaged.<n>.mvb" when that is taken), never
// deleting it: its whole entries can still be restored. Says what went and what was set aside.
struct BackupFolderCleaning {
    int removed = 0;
    QList<std::pair<QString, QString>> setAside; // (old path, new path)
};
BackupFolderCleaning CleanBackupFolder(const QString& folder);

// folder + "Moravex.<k>.mvb" for the smallest k from 0 that names no file.
QString BaR_NextArchivePath(const QString& folder);

// Deletes the archives of the backup folder ("Moravex.*.mvb") at least KeepPeriods units of
// KeepInterval old (1 days, 2 weeks, 3 months, anything else years); a keep count of 0 or less
// means one day. The archive named by keep and damaged archives set aside are never removed.
// Returns how many went.
int RemoveExpiredBackups(const BaRConfig& config, const QString& keep = QString());

struct BackupRunResult {
    int status = 0;      // the final row's icon: 2 success, 3 warning, 4 failure; 0 when no run
    QString archivePath; // the archive written, empty when the destination failed
};

// The run after its first row and the reading of the settings, into the folder
// BaR_BackupFolder(BackupPath) names. Yields between related files. LastBackup becomes today when the database file was archived.
BackupRunResult RunBackupSteps(BaRConfig& config, const BackupLog& log,
                               const std::function<void()>& yield = {});
