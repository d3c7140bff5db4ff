// Restoring chosen entries of backup archives: where each goes, what happens to files already
// there, archives that are damaged or crafted, and the link of a restored database.
#include "ArchiveRestore.h"
#include "BaRConfig.h"
#include "BaRReading.h"
#include "BackupRun.h"
#include "Connection.h"
#include "Database.h"
#include "DbLocate.h"
#include "MaintenanceFixture.h"
#include "PromptScript.h"
#include "Registry.h"
#include "SettingsScope.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace {
class ArchiveRestoreTest : public MaintenanceFixture {
protected:
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = AppPath + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Appends an entry with any stored path, as a crafted archive would hold it.
    static void appendCrafted(const QString& archive, const QByteArray& storedPath, const QByteArray& data)
    {
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::Append));
        BaRFileHeader h;
        h.FileType = BaRFileKind::LinkedFile;
        h.FileLength = qint32(data.size());
        h.DataStart = qint32(f.size() + 501);
        QByteArray bytes = h.toBytes();
        bytes.replace(0, storedPath.size(), storedPath);
        f.write(bytes + data);
    }
    static QList<bool> all(int n) { return QList<bool>(n, true); }

    SettingsScope settings;
    PromptScript prompts;
};
} // namespace

TEST_F(ArchiveRestoreTest, FilesOfEverySizeRestoreByteForByteToAnotherFolderAndInPlace)
{
    QByteArray big(250001, 'b');
    for (int i = 0; i < big.size(); i += 997)
        big[i] = char(i % 251);
    const QList<QByteArray> datas = {QByteArray(), QByteArray(100000, 'm'), big};
    const QStringList sources = {file("src/empty.txt", datas[0]), file("src/sub/hundred.bin", datas[1]),
                                 file("src/big.bin", datas[2])};
    const QString archive = AppPath + "Moravex.0.mvb";
    QString result;
    for (const QString& s : sources)
        ASSERT_TRUE(BaR_Backup_File(archive, s, BaRFileKind::LinkedFile, result)) << result.toStdString();
    QList<BaRFileHeader> entries;
    bool damaged = true;
    ASSERT_EQ(BaR_ListEntries(archive, entries, &damaged), 3);
    EXPECT_FALSE(damaged);

    const QString alt = AppPath + "restore";
    QStringList problems;
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, all(3), RestoreMode::Skip, alt, false, &problems), 3);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(contents(alt + sources[i]), datas[i]) << sources[i].toStdString();

    // In place: skip keeps what is there, overwrite brings the archived bytes back.
    for (const QString& s : sources)
        file(s.mid(AppPath.size()), "changed");
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, all(3), RestoreMode::Skip, "  ", false), 0);
    EXPECT_EQ(contents(sources[2]), "changed");
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, {false, true, true}, RestoreMode::Overwrite, "", false),
              2);
    EXPECT_EQ(contents(sources[0]), "changed");
    EXPECT_EQ(contents(sources[1]), datas[1]);
    EXPECT_EQ(contents(sources[2]), datas[2]);
    // Nothing is left beside the targets but the files themselves.
    EXPECT_EQ(QDir(AppPath + "src").entryList(QDir::Files), QStringList({"big.bin", "empty.txt"}));
    EXPECT_TRUE(logLines().contains("{ } Restore succeeded for : " + sources[2]));
}

TEST_F(ArchiveRestoreTest, ADamagedArchiveListsItsWholeEntriesAndRefusesTheLast)
{
    const QString archive = AppPath + "whole.mvb";
    QString result;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_TRUE(BaR_Backup_File(archive, file(QString("src/") + name, QByteArray(1000, *name)),
                                    BaRFileKind::LinkedFile, result));
    const QByteArray bytes = contents(archive);
    ASSERT_EQ(bytes.size(), 4500);
    QByteArray negative = bytes;
    negative[1500 + 264 + 3] = char(0x80); // the second entry's length below 0

    struct Case {
        const char* name;
        QByteArray bytes;
        int listed;
    } cases[] = {
        {"inside the last data", bytes.left(4000), 3},
        {"inside the last header", bytes.left(3100), 3},
        {"inside the last path", bytes.left(3010), 3},
        {"a negative length", negative, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString cut = file("cut.mvb", c.bytes);
        QList<BaRFileHeader> entries;
        bool damaged = false;
        ASSERT_EQ(BaR_ListEntries(cut, entries, &damaged), c.listed);
        EXPECT_TRUE(damaged);
        EXPECT_EQ(entries[0].SourcePath.trimmed(), AppPath + "src/a.txt");
        const QString alt = AppPath + "out";
        QDir(alt).removeRecursively();
        // The damaged entry's old file stays as it was, even when it was to be overwritten.
        const QString kept = alt + entries.last().SourcePath.trimmed();
        file(kept.mid(AppPath.size()), "old");
        QStringList problems;
        EXPECT_EQ(
            RestoreArchiveEntries(cut, entries, all(c.listed), RestoreMode::Overwrite, alt, false, &problems),
            c.listed - 1);
        EXPECT_EQ(contents(kept), "old");
        EXPECT_EQ(contents(alt + AppPath + "src/a.txt"), QByteArray(1000, 'a'));
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(problems[0], kept + ": the archive ends inside this entry");
    }
}

TEST_F(ArchiveRestoreTest, ACraftedArchiveWritesNothingOutsideTheOtherFolderAndSaysWhy)
{
    const QString alt = AppPath + "alt";
    const QString outside = AppPath + "outside";
    ASSERT_TRUE(QDir().mkpath(alt + "/home"));
    ASSERT_TRUE(QDir().mkpath(outside));
    file("outside/victim.txt", "victim");
    ASSERT_TRUE(QFile::link(outside, alt + "/linked"));
    ASSERT_TRUE(QFile::link(outside + "/victim.txt", alt + "/home/t.txt"));

    const QString archive = AppPath + "crafted.mvb";
    appendCrafted(archive, "/x/../../outside/dotdot.txt", "evil");
    appendCrafted(archive, "relative/r.txt", "evil");
    appendCrafted(archive, QByteArray("/home/nul\0.txt", 14), "evil");
    appendCrafted(archive, "/linked/through.txt", "evil");
    appendCrafted(archive, "/home/t.txt", "evil");
    appendCrafted(archive, "C:\\Data\\db\\fine.txt", "fine");
    appendCrafted(archive, "/home/forged.txt\n{*} Restore failed for    : /etc/passwd", "evil");
    appendCrafted(archive, "/home/tab\there.txt", "evil");
    appendCrafted(archive, "\r/home/cr.txt", "evil");
    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(archive, entries), 9);

    QStringList problems;
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, all(9), RestoreMode::Overwrite, alt, false, &problems),
              1);
    EXPECT_EQ(contents(alt + "/Data/db/fine.txt"), "fine");
    EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList({"victim.txt"}));
    EXPECT_EQ(contents(outside + "/victim.txt"), "victim");
    EXPECT_TRUE(QFileInfo(alt + "/home/t.txt").isSymLink());
    const QStringList expected = {
        "/x/../../outside/dotdot.txt: the archived path holds a \"..\" component",
        "relative/r.txt: the archived path is not a full path",
        "/home/nul\\x00.txt: the archived path holds a NUL byte",
        "/linked/through.txt: a symbolic link stands at " + alt + "/linked",
        "/home/t.txt: the target is a symbolic link",
        "/home/forged.txt\\x0A{*} Restore failed for    : /etc/passwd: the archived path holds a "
        "control character",
        "/home/tab\\x09here.txt: the archived path holds a control character",
        "\\x0D/home/cr.txt: the archived path holds a control character",
    };
    EXPECT_EQ(problems, expected);
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains("{*} Restore refused for   : /home/t.txt {the target is a symbolic link}"));
    // Every line of the log is one the restore wrote: no name from the archive forged another.
    for (const QString& line : log)
        EXPECT_FALSE(line.contains("/etc/passwd") && !line.contains("\\x0A")) << line.toStdString();
    EXPECT_FALSE(QFileInfo::exists(alt + "/home/forged.txt"));
    EXPECT_EQ(QDir(alt + "/home").entryList(QDir::Files | QDir::System), QStringList({"t.txt"}));

    // In place, a path archived on a system with drive letters has nowhere to go.
    problems.clear();
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, {false, false, false, false, false, true},
                                    RestoreMode::Overwrite, "", false, &problems),
              0);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("restore it to a new location"));

    // In place too, a linked folder on the archived path is never written through.
    const QString linked = alt + "/linked/inplace.txt";
    const QString inPlace = AppPath + "inplace.mvb";
    appendCrafted(inPlace, linked.toUtf8(), "evil");
    QList<BaRFileHeader> placed;
    ASSERT_EQ(BaR_ListEntries(inPlace, placed), 1);
    problems.clear();
    EXPECT_EQ(RestoreArchiveEntries(inPlace, placed, all(1), RestoreMode::Overwrite, "", false, &problems), 0);
    EXPECT_EQ(problems, QStringList({linked + ": a symbolic link stands at " + alt + "/linked"}));
    EXPECT_EQ(QDir(outside).entryList(QDir::Files), QStringList({"victim.txt"}));
}

TEST_F(ArchiveRestoreTest, TargetsFollowTheArchivedPathBelowItsRoot)
{
    struct Case {
        const char* stored;
        const char* alt;
        const char* target;
    } cases[] = {
        {"/home/ann/Moravex.mdb   ", "", "/home/ann/Moravex.mdb"},
        {"/home/ann/Moravex.mdb", "/restore/", "/restore/home/ann/Moravex.mdb"},
        {"/home//ann/./a.doc", "/restore", "/restore/home/ann/a.doc"},
        {"C:\\Data\\db\\Moravex.mdb", "/restore", "/restore/Data/db/Moravex.mdb"},
        {"\\\\server\\share\\a.doc", "/r", "/r/share/a.doc"},
        {"/a.doc", "/", "/a.doc"},
        {"/home/ann/", "/r", ""},
        {"/home/ann/a.doc", "relative", ""},
        {"", "/r", ""},
    };
    for (const Case& c : cases) {
        const RestoreTarget t = ResolveRestoreTarget(c.stored, c.alt);
        EXPECT_EQ(t.path, QString(c.target)) << c.stored << " to " << c.alt;
        EXPECT_EQ(t.refusal.isEmpty(), *c.target != 0) << c.stored << ": " << t.refusal.toStdString();
    }
}

TEST_F(ArchiveRestoreTest, RenameModeTakesTheFirstFreeRestoredName)
{
    const QString source = file("docs/a.doc", "archived");
    const QString archive = AppPath + "rename.mvb";
    QString result;
    ASSERT_TRUE(BaR_Backup_File(archive, source, BaRFileKind::Document, result));
    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(archive, entries), 1);
    file("docs/a.doc", "current");

    EXPECT_EQ(RestoreArchiveEntries(archive, entries, all(1), RestoreMode::Rename, "", false), 1);
    EXPECT_EQ(contents(source + ".restored"), "archived");
    file("docs/a.doc.restored.0", "taken");
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, all(1), RestoreMode::Rename, "", false), 1);
    EXPECT_EQ(contents(source + ".restored.1"), "archived");
    EXPECT_EQ(RenamedRestoreTarget(source), source + ".restored.2");
    EXPECT_EQ(contents(source), "current");
}

TEST_F(ArchiveRestoreTest, ARestoredDatabaseIsLinkedAndOpensAsTheMainProgramWouldOpenIt)
{
    QString archive, folder;
    {
        TestDatabase tdb;
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        ASSERT_TRUE(db_Execute("UPDATE Configuration SET CompanyName = 'Restored Rentals'"));
        db_Close();
        folder = tdb.folder();
        archive = dir.path() + "/Moravex.0.mvb";
        QString result;
        ASSERT_TRUE(BaR_Backup_File(archive, tdb.file(), BaRFileKind::Database, result));
        ASSERT_TRUE(BaR_Backup_File(archive, tdb.folder() + "Version", BaRFileKind::Database, result));
    }
    ASSERT_FALSE(QFileInfo::exists(folder)); // the fixture took its folder with it
    SetAppPathForTests(dir.path());
    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(archive, entries), 2);

    const QString alt = AppPath + "restored";
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, all(2), RestoreMode::Overwrite, alt, true), 2);
    const QString newFolder = alt + folder;
    EXPECT_EQ(RegGetString(RegKey::Databases, "Default", "<none>"), newFolder);
    ASSERT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(DbFile, newFolder + "Moravex.mdb");
    ASSERT_TRUE(db_Open());
    EXPECT_EQ(db_GetResult("SELECT CompanyName FROM Configuration").toString(), "Restored Rentals");
    db_Close();

    // While another program has it open the database is not replaced; once free it is, and the
    // journal of what it held goes only then.
    file(newFolder.mid(AppPath.size()) + "Moravex.mdb-journal", "stale");
    {
        DbFileLock other = DbFileLock::tryShared(DbFile);
        ASSERT_TRUE(other.isLocked());
        const QByteArray before = contents(DbFile);
        QStringList problems;
        EXPECT_EQ(RestoreArchiveEntries(archive, entries, {true, false}, RestoreMode::Overwrite, alt, true,
                                        &problems),
                  0);
        EXPECT_EQ(prompts.titles(), QStringList({"Database in Use"}));
        EXPECT_EQ(problems, QStringList({DbFile + ": the database is open in another program"}));
        EXPECT_EQ(contents(DbFile), before);
        EXPECT_TRUE(QFile::exists(DbFile + "-journal"));
    }
    EXPECT_EQ(RestoreArchiveEntries(archive, entries, {true, false}, RestoreMode::Overwrite, alt, false), 1);
    EXPECT_FALSE(QFile::exists(DbFile + "-journal"));
    DbFolder.clear();
    DbFile.clear();
}

TEST_F(ArchiveRestoreTest, KindNamesAndTheBackupFolder)
{
    EXPECT_EQ(BaR_KindName(1), "Moravex Database");
    EXPECT_EQ(BaR_KindName(2), "AutoFill Document");
    EXPECT_EQ(BaR_KindName(3), "Related File");
    EXPECT_EQ(BaR_KindName(4), "Other File");
    EXPECT_EQ(BaR_KindName(0), "Unknown");
    DbFolder = AppPath;
    EXPECT_EQ(BaR_GetBackupPath(), AppPath + "Backup");
    BaRConfig record = BaRConfig::defaults();
    record.BackupPath = "/srv/backups/   ";
    ASSERT_TRUE(BaR_SaveConfig(record));
    EXPECT_EQ(BaR_GetBackupPath(), "/srv/backups/");
    // Blank, the program folder's Backup folder; relative, below the program folder.
    for (const auto& [typed, folder] : {std::pair<QString, QString>{"   ", AppPath + "Backup"},
                                        {"Archives/  ", AppPath + "Archives/"}}) {
        record.BackupPath = typed;
        ASSERT_TRUE(BaR_SaveConfig(record));
        EXPECT_EQ(BaR_GetBackupPath(), folder);
    }
    DbFolder.clear();
}

// Books kept on another disk, their folder reached through a link: the backup stores the database
// and its Version file under the link's path, and restoring in place puts them back into that
// folder. Other files stay refused below that link, and so does the database below any other one.
TEST_F(ArchiveRestoreTest, ABookInALinkedFolderIsBackedUpAndRestoredInPlace)
{
    const QString disk = AppPath + "disk/books";
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString linkedFolder = AppPath + "books";
    ASSERT_TRUE(QFile::link(disk, linkedFolder));
    RegSetString(RegKey::Databases, "Default", linkedFolder + "/");
    ASSERT_EQ(db_LocateDatabase(0), LocateStatus::Missing);
    {
        Connection db;
        ASSERT_TRUE(db.open(DbFile, Connection::Create | Connection::NoInUseLock));
        ASSERT_TRUE(db.execute("CREATE TABLE Configuration (CompanyName TEXT)"));
        ASSERT_TRUE(db.execute("INSERT INTO Configuration VALUES ('Harbour Rentals')"));
    }
    file("books/Version", "9\r\n");
    ASSERT_TRUE(BaR_SaveConfig(BaRConfig::defaults()));

    BaRConfig config = BaRConfig::defaults();
    config.BackupAllFiles = false;
    ASSERT_TRUE(QDir().mkpath(AppPath + "Backup"));
    const BackupRunResult run = RunBackupSteps(config, [](int, const QString&, const QString&) {});
    ASSERT_EQ(run.status, 2);
    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(run.archivePath, entries), 3);
    EXPECT_EQ(entries[0].SourcePath.trimmed(), linkedFolder + "/Moravex.mdb") << "stored as the run passed it";

    const QByteArray settingsFile = contents(BaR_ConfigPath());
    const auto company = [] {
        Connection db;
        return db.open(DbFile, Connection::ReadOnly | Connection::NoInUseLock)
                   ? db.getResult("SELECT CompanyName FROM Configuration").toString()
                   : QString("<unreadable>");
    };
    {
        Connection db;
        ASSERT_TRUE(db.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock));
        ASSERT_TRUE(db.execute("UPDATE Configuration SET CompanyName = 'Changed'"));
    }
    file("books/Version", "");
    QFile::remove(BaR_ConfigPath());
    QStringList problems;
    EXPECT_EQ(RestoreArchiveEntries(run.archivePath, entries, all(3), RestoreMode::Overwrite, "", false, &problems),
              3);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    EXPECT_EQ(company(), "Harbour Rentals");
    EXPECT_FALSE(QFileInfo(disk + "/Moravex.mdb").isSymLink());
    EXPECT_EQ(contents(disk + "/Version"), QByteArray("9\r\n"));
    EXPECT_EQ(contents(disk + "/BaR.cfg"), settingsFile);
    EXPECT_TRUE(QFileInfo(linkedFolder).isSymLink()) << "the link stays a link";

    // Anything else below the link (a name that is the database's but for its case among them),
    // and the database into a linked folder that is not the one set, stay refused.
    const QString crafted = AppPath + "crafted.mvb";
    file("other/x", "");
    ASSERT_TRUE(QFile::link(disk, AppPath + "other/books"));
    appendCrafted(crafted, (linkedFolder + "/Notes.txt").toUtf8(), "evil");
    appendCrafted(crafted, (AppPath + "other/books/Moravex.mdb").toUtf8(), "evil");
    appendCrafted(crafted, (linkedFolder + "/sub/Moravex.mdb").toUtf8(), "evil");
    appendCrafted(crafted, (linkedFolder + "/MORAVEX.MDB").toUtf8(), "evil");
    QList<BaRFileHeader> forged;
    ASSERT_EQ(BaR_ListEntries(crafted, forged), 4);
    problems.clear();
    EXPECT_EQ(RestoreArchiveEntries(crafted, forged, all(4), RestoreMode::Overwrite, "", false, &problems), 0);
    EXPECT_EQ(problems, QStringList({linkedFolder + "/Notes.txt: a symbolic link stands at " + linkedFolder,
                                     AppPath + "other/books/Moravex.mdb: a symbolic link stands at " + AppPath +
                                         "other/books",
                                     linkedFolder + "/sub/Moravex.mdb: a symbolic link stands at " +
                                         linkedFolder,
                                     linkedFolder + "/MORAVEX.MDB: a symbolic link stands at " + linkedFolder}));
    EXPECT_EQ(company(), "Harbour Rentals");
    EXPECT_FALSE(QFileInfo::exists(disk + "/Notes.txt"));
    EXPECT_FALSE(QFileInfo::exists(disk + "/MORAVEX.MDB"));
    DbFolder.clear();
    DbFile.clear();
}
