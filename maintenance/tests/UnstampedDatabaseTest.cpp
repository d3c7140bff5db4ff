// A current database made before the version was stamped inside it: whatever its Version file
// holds, neither a program's start nor the upgrade may take it for an old one.
#include "Connection.h"
#include "DatabaseCreation.h"
#include "DatabaseUpgrade.h"
#include "DbLocate.h"
#include "DiagnosticChecks.h"
#include "Globals.h"
#include "MaintenanceFixture.h"
#include "OldDatabase.h"
#include "Registry.h"
#include "SettingsScope.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <future>
#include <thread>

namespace {
class UnstampedDatabaseTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(useShippedTemplate());
        folder = AppPath + "books/";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(CreateNewDB(CreationProgress(), folder));
        RegSetString(RegKey::Databases, AltDbName, folder);
        // Figures the old conversions would overwrite: a balance, a rent transaction's class,
        // reconciled mark and flags, the folders, the discount, a lease's deposit and rent.
        run({"UPDATE Configuration SET FileDirectory = '/srv/files', DocDirectory = '/srv/docs', Discount = 0, "
             "DiscountDays = 0, CompanyName = 'Harbour Rentals'",
             "INSERT INTO Account (IdAccount, ShowAs, Balance) VALUES (1001, 'Operating', 1234.50)",
             "INSERT INTO Transactions (IdTransaction, DateEffective, Amount, Class, Reconciled, Flags, IdLease) "
             "VALUES (1002, '03/01/2026', 950, 1, -1, 6, 1003)",
             "INSERT INTO Lease (IdLease, Status, Rent, RentDue, DepositTotal, DepositPaid, DepositBalance) "
             "VALUES (1003, 'Contracted', 950, 950, 1900, 1900, 1900)",
             "PRAGMA user_version = 0"});
        // Fields left Null are set as every upgrade sets them first, so the rows compare whole.
        Connection db;
        ASSERT_TRUE(db.open(folder + "Moravex.mdb", Connection::OpenExisting | Connection::NoInUseLock));
        CheckTables(db);
        db.close();
        ASSERT_EQ(db_ReadStampedVersion(folder + "Moravex.mdb"), 0);
    }
    void TearDown() override
    {
        QFile::remove(LastUpgradeSafetyArchive());
        DbFolder.clear();
        DbFile.clear();
        MaintenanceFixture::TearDown();
    }
    void run(const QStringList& statements) const
    {
        Connection db;
        ASSERT_TRUE(db.open(folder + "Moravex.mdb", Connection::OpenExisting | Connection::NoInUseLock));
        for (const QString& sql : statements)
            ASSERT_TRUE(db.execute(sql)) << sql.toStdString() << ": " << db.lastError().toStdString();
    }
    // Every row of every table, as text, in a stable order.
    QStringList rows() const
    {
        Connection db;
        EXPECT_TRUE(db.open(folder + "Moravex.mdb", Connection::ReadOnly | Connection::NoInUseLock));
        QStringList tables;
        for (auto rs = db.openRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
             rs && !rs->IsEOF(); rs->MoveNext())
            tables << rs->field(0).toString();
        QStringList out;
        for (const QString& table : tables) {
            auto rs = db.openRecordset("SELECT * FROM \"" + table + "\" ORDER BY rowid");
            for (; rs && !rs->IsEOF(); rs->MoveNext()) {
                QStringList values;
                for (int i = 0; i < int(rs->fields().size()); ++i)
                    values << rs->field(i).name() + "=" + rs->field(i).toString();
                out << table + ": " + values.join(", ");
            }
        }
        return out;
    }
    void writeVersionFile(const QByteArray* content) const
    {
        QFile::remove(folder + VersionFileName);
        if (!content)
            return;
        QFile file(folder + VersionFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*content);
    }

    SettingsScope settings;
    QString folder;
};
} // namespace

TEST_F(UnstampedDatabaseTest, WhateverItsVersionFileHoldsACurrentBookKeepsEveryRowThroughStartAndUpgrade)
{
    const QByteArray empty, garbled("\x01\xFFnine\r\n", 8), spaces("   \r\n"), marked("\xEF\xBB\xBF" "9\r\n"),
        wide("\xFF\xFE" "9\x00\r\x00\n\x00", 8), nul("\x00" "9\r\n", 4), decimal("9.0\r\n"), zero("0\r\n"),
        negative("-5\r\n"), huge("99999999999999999999\r\n"), outOfRange("40000\r\n"), four("4\r\n");
    const char* const noVersion = "{ } The Version file holds no version: the tables are those of version 8";
    const struct {
        const char* name;
        const QByteArray* content; // nullptr: no Version file
        const char* logLine;
    } cases[] = {
        {"empty", &empty, noVersion},
        {"garbled", &garbled, noVersion},
        {"blank", &spaces, noVersion},
        {"byte-order mark", &marked, noVersion},
        {"UTF-16", &wide, noVersion},
        {"NUL first", &nul, noVersion},
        {"decimal", &decimal, noVersion},
        {"zero", &zero, noVersion},
        {"negative", &negative, noVersion},
        {"past 64 bits", &huge, noVersion},
        {"past 16 bits", &outOfRange, noVersion},
        // An old book's Version file beside current tables: nothing is left to convert.
        {"an old version", &four, "{ } The Version file holds 4, but the tables are those of version 8"},
        {"missing", nullptr, "{ } No Version file: the tables are those of version 8"},
    };
    const QStringList before = rows();
    ASSERT_TRUE(before.filter("Balance=1234.5").size() == 1) << before.join("\n").toStdString();
    const QString original = folder + "original.mdb";
    ASSERT_TRUE(QFile::copy(folder + "Moravex.mdb", original));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder + "Moravex.mdb");
        ASSERT_TRUE(QFile::copy(original, folder + "Moravex.mdb"));
        writeVersionFile(c.content);

        // A program's start: nothing it can trust says current, so it hands over, changing nothing.
        EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Old);
        EXPECT_EQ(db_ReadStampedVersion(DbFile), 0);
        EXPECT_EQ(rows(), before);

        ASSERT_TRUE(UpgradeDB(CreationProgress()));
        EXPECT_TRUE(logLines().contains(c.logLine));
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(db_ReadStampedVersion(DbFile), CurrentSchemaVersion);
        EXPECT_EQ(db_ReadVersionFile(), CurrentSchemaVersion);
        EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
        QFile::remove(LastUpgradeSafetyArchive());
    }
}

TEST_F(UnstampedDatabaseTest, AProgramThatFindsACurrentBookStampsItSoItsVersionFileNoLongerDecides)
{
    const QStringList before = rows();
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(db_ReadStampedVersion(DbFile), CurrentSchemaVersion);
    EXPECT_EQ(rows(), before);

    // The stamp now outweighs whatever becomes of the Version file.
    const QByteArray empty;
    writeVersionFile(&empty);
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    writeVersionFile(nullptr);
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(rows(), before);
}

TEST_F(UnstampedDatabaseTest, OnlyACurrentBookThatNoOtherProgramHoldsAloneIsStamped)
{
    const QByteArray current("9\r\n");
    // Old tables beside a Version file that says current: not stamped, whatever the file says.
    run({"CREATE TABLE Property (IdProperty INTEGER)"});
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(db_ReadStampedVersion(DbFile), 0);
    run({"DROP TABLE Property"});

    // Held alone by a running upgrade or restore: left for the next start.
    {
        DbFileLock held = DbFileLock::tryExclusive(folder + "Moravex.mdb");
        ASSERT_TRUE(held.isLocked());
        EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
        EXPECT_EQ(db_ReadStampedVersion(DbFile), 0);
    }
    // Held by another program that reads or writes: the start does not wait for it (the other
    // program lets go a while later, and the stamp is still left for the next start).
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE", "BEGIN"}) {
        SCOPED_TRACE(begin);
        Connection other;
        ASSERT_TRUE(other.open(folder + "Moravex.mdb", Connection::OpenExisting));
        ASSERT_TRUE(other.execute(begin));
        ASSERT_FALSE(other.getResult("SELECT Count(*) FROM Configuration").isNull());
        std::promise<void> found;
        std::thread lettingGo([&other, done = found.get_future()] {
            done.wait_for(std::chrono::seconds(3));
            other.execute("ROLLBACK");
        });
        EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
        EXPECT_EQ(db_ReadStampedVersion(DbFile), 0);
        found.set_value();
        lettingGo.join();
    }
    // An older Version file: handed over, not stamped.
    const QByteArray older("8\r\n");
    writeVersionFile(&older);
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Old);
    EXPECT_EQ(db_ReadStampedVersion(DbFile), 0);
    writeVersionFile(&current);
    EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Ready);
    EXPECT_EQ(db_ReadStampedVersion(DbFile), CurrentSchemaVersion);
}


// An old book whose Version file holds no version is upgraded as its tables show: versions 5 and
// 8 as with their own Version file, version 4 (its tables those of every version up to 4) as
// without one.
TEST_F(UnstampedDatabaseTest, AnOldBookWhoseVersionFileHoldsNoVersionIsUpgradedAsItsTablesShow)
{
    const QByteArray hostile[] = {QByteArray(), QByteArray("-5\r\n"), QByteArray("0\r\n"),
                                  QByteArray("\xEF\xBB\xBF" "5\r\n")};
    const auto upgraded = [this](int version, const QByteArray* content) {
        EXPECT_TRUE(OldDatabase::Make(version, folder));
        writeVersionFile(content);
        EXPECT_EQ(db_LocateDatabase(0), LocateStatus::Old);
        EXPECT_TRUE(UpgradeDB(CreationProgress()));
        QFile::remove(LastUpgradeSafetyArchive());
        EXPECT_EQ(db_ReadStampedVersion(DbFile), CurrentSchemaVersion);
        return rows();
    };
    for (const int version : {4, 5, 8}) {
        SCOPED_TRACE(version);
        const QByteArray own = QByteArray::number(version) + "\r\n";
        const QStringList expected = upgraded(version, version == 4 ? nullptr : &own);
        ASSERT_GT(expected.size(), 5);
        for (const QByteArray& content : hostile) {
            SCOPED_TRACE(content.toStdString());
            EXPECT_EQ(upgraded(version, &content), expected);
        }
    }
}
