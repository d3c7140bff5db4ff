#pragma once
// Restoring chosen entries of a backup archive: where each one goes (its archived place, or the
// same path below another folder), what happens to a file already there (skip, overwrite,
// rename), and the link of a restored database as the active one.
//
// Paths from an archive are outside input. Each is split and checked before anything is written:
// a NUL byte or another control character, a ".." component or a relative path is refused; below
// another folder the target stays inside that folder, and in either mode no symbolic link on the
// way, nor at the target, is followed. The one exception is the database folder as it is set (the
// Databases entry of AltDbName): links on its path are accepted for the database, its Version
// file and its "BaR.cfg" restored into that folder, since a backup stores them under that path.
// A restored file replaces its target only once every byte was read, so a failed entry keeps the
// old file.
#include "BaRArchive.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// An archived path in its parts. The root is "/" for a path of this system, the drive ("C:") of a
// path archived on a system with drive letters, or "//server" of a network path; folders and the
// file name follow. Empty and "." components are dropped. When the path cannot be used,
// problem says why and the parts are empty.
struct ArchivedPath {
    QString root;
    QStringList folders;
    QString fileName;
    QString problem;

    bool isValid() const { return problem.isEmpty(); }
    // This system's form: root "/" joined with the folders and the file.
    bool isLocal() const { return root == QLatin1String("/"); }
};
ArchivedPath SplitArchivedPath(const QString& storedPath);

// Where an entry is restored to: with AltPath empty (trimmed) the archived place, else AltPath +
// the path below its root ("C:\Data\db\Moravex.mdb" to "/restore" gives
// "/restore/Data/db/Moravex.mdb"). An empty path and the reason when it is refused.
struct RestoreTarget {
    QString path;
    QString refusal;
};
RestoreTarget ResolveRestoreTarget(const QString& storedPath, const QString& AltPath);

// True when something (a file, a folder, a symbolic link, even a dangling one) has that name.
bool PathTaken(const QString& path);
// The free name of the rename mode: path + ".restored", else ".restored.0", ".restored.1", ...
QString RenamedRestoreTarget(const QString& path);

namespace RestoreMode {
enum : int { Skip = 0, Overwrite = 1, Rename = 2 };
}

// One restore of the entries whose Selected mark is set, in archive order, with the maintenance
// log opened anew for it. Overwrite_Option is a RestoreMode (any value but 0 and 2 overwrites).
// A restored "Moravex.mdb" under its own name is linked, when LinkDB, as the database of the
// AltDbName entry under SOFTWARE\Moravex\Global\Databases. Replacing a database holds its
// exclusive lock (refused with a message while another program has it open) and removes its old
// journal only once the new file is in place. Each entry not restored for a reason other than the
// skip mode adds "<path>: <reason>" to problems. Returns the number restored. yield runs once per
// entry.
int RestoreArchiveEntries(const QString& ArchivePath, const QList<BaRFileHeader>& Entries,
                          const QList<bool>& Selected, int Overwrite_Option, const QString& AltPath,
                          bool LinkDB, QStringList* problems = nullptr,
                          const std::function<void()>& yield = nullptr);
