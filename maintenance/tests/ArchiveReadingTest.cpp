// Reading backup archives back, and the table check that clears NULL values.
#include "BaRReading.h"
#include "Connection.h"
#include "DiagnosticChecks.h"
#include "MaintenanceFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {
class ArchiveReadingTest : public MaintenanceFixture {
protected:
    QString file(const QString& name, const QByteArray& bytes) const
    {
        QFile f(AppPath + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return AppPath + name;
    }
    QByteArray contents(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};
} // namespace

TEST_F(ArchiveReadingTest, TheWalkFindsEachHeaderAndARestoreCopiesExactlyItsBytes)
{
    QByteArray big(250001, 'b');
    big[0] = 'B';
    big[250000] = 'E';
    const QString a = file("a.bin", QByteArray());
    const QString b = file("b.bin", QByteArray(100000, 'm'));
    const QString c = file("c.bin", big);
    const QString path = AppPath + "test.mvb";
    QString result;
    for (const QString& f : {a, b, c})
        ASSERT_TRUE(BaR_Backup_File(path, f, BaRFileKind::Database, result)) << result.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 351501);

    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(path, entries), 3);
    EXPECT_EQ(entries[0].DataStart, 501);
    EXPECT_EQ(entries[1].DataStart, 1001);
    EXPECT_EQ(entries[2].DataStart, 101501);
    EXPECT_EQ(entries[2].SourcePath.trimmed(), c);

    // Over a longer file, which must not keep its tail.
    const QString target = file("target.bin", QByteArray(300000, 'x'));
    ASSERT_TRUE(BaR_Restore_File(path, target, entries[2].DataStart, entries[2].FileLength));
    EXPECT_EQ(contents(target), big);
    ASSERT_TRUE(BaR_Restore_File(path, target, entries[0].DataStart, entries[0].FileLength));
    EXPECT_EQ(contents(target), QByteArray());
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains("{ } 100k chunks           : 2"));
    EXPECT_TRUE(log.contains("{ } Remainder             : 50001"));
    EXPECT_TRUE(log.contains("{ } 100k chunks           : 0"));

    EXPECT_FALSE(BaR_Restore_File(path, AppPath + "no/such/folder/x.bin", entries[1].DataStart,
                                  entries[1].FileLength));
    EXPECT_EQ(BaR_ListEntries(AppPath + "missing.mvb", entries), 0);
}

TEST_F(ArchiveReadingTest, ADamagedArchiveEndsTheWalkAndAShortEntryIsNotRestored)
{
    QString result;
    const QString source = file("s.bin", QByteArray(1000, 's'));
    const QString path = AppPath + "damaged.mvb";
    ASSERT_TRUE(BaR_Backup_File(path, source, BaRFileKind::Database, result));
    QByteArray bytes = contents(path);
    QList<BaRFileHeader> entries;

    QByteArray negative = bytes;
    negative[264 + 3] = char(0x80); // FileLength below 0
    bool damaged = false;
    EXPECT_EQ(BaR_ListEntries(file("negative.mvb", negative), entries, &damaged), 1);
    EXPECT_TRUE(damaged);

    const QString cut = file("cut.mvb", bytes.left(900));
    ASSERT_EQ(BaR_ListEntries(cut, entries), 1);
    const QString target = file("kept.bin", "kept");
    EXPECT_FALSE(BaR_Restore_File(cut, target, entries[0].DataStart, entries[0].FileLength));
    EXPECT_EQ(contents(target), "kept");
}

TEST_F(ArchiveReadingTest, RestoringTheDatabaseFilesPutsBackEveryDatabaseEntry)
{
    DbFolder = AppPath + "db/";
    ASSERT_TRUE(QDir().mkpath(DbFolder));
    file("db/Moravex.mdb", "old database");
    file("db/Version", "5\r\n");
    const QString path = AppPath + "safety.mvb";
    ASSERT_TRUE(BaR_BackupDatabaseFiles(path));
    file("db/Moravex.mdb", "a changed and longer database");
    file("db/Moravex.mdb-journal", "stale");
    file("db/Version", "9\r\n");
    EXPECT_TRUE(BaR_RestoreDatabaseFiles(path));
    EXPECT_EQ(contents(DbFolder + "Moravex.mdb"), "old database");
    EXPECT_EQ(contents(DbFolder + "Version"), "5\r\n");
    EXPECT_FALSE(QFile::exists(DbFolder + "Moravex.mdb-journal"));
    DbFolder.clear();
}

TEST_F(ArchiveReadingTest, CheckTablesCountsEachTableAndClearsNullsButNotDates)
{
    Connection db;
    ASSERT_TRUE(db.open(AppPath + "check.mdb", Connection::Create | Connection::NoInUseLock));
    ASSERT_TRUE(db.execute(
        "CREATE TABLE \"Unit Notes\" (Id INTEGER, Rent CURRENCY, Moved DATETIME, Name VARCHAR(20), "
        "Pets BOOLEAN, Memo LONGTEXT)"));
    ASSERT_TRUE(db.execute("INSERT INTO \"Unit Notes\" (Id) VALUES (1)"));
    ASSERT_TRUE(db.execute("INSERT INTO \"Unit Notes\" (Id, Rent, Name) VALUES (2, 5, 'x')"));
    EXPECT_TRUE(CheckTables(db));
    EXPECT_TRUE(logLines().contains("{ } Database Table Name  : Unit Notes {6 fields, 2 records} "));
    EXPECT_EQ(
        db.getResult("SELECT Rent || '/' || (Moved IS NULL) || '/' || Name || '/' || Pets || '/' || Memo "
                     "FROM \"Unit Notes\" WHERE Id = 1")
            .toString(),
        "0/1//0/");

    RecordsetPtr rs;
    EXPECT_EQ(OpenRecordsetOn(db, rs, "SELECT * FROM \"Unit Notes\"", true), 2);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_EQ(OpenRecordsetOn(db, rs, "SELECT * FROM Missing", true), -1);
}
