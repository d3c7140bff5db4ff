// The upgrade of old databases of versions 4, 5 and 8 to the shipped template, with its roll-back.
#include "DatabaseUpgrade.h"
#include "BaRReading.h"
#include "Connection.h"
#include "DbLocate.h"
#include "Leftovers.h"
#include "MaintenanceFixture.h"
#include "OldDatabase.h"
#include "Prompt.h"
#include "SchemaSync.h"
#include "Template.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {
class DatabaseUpgradeTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(useShippedTemplate());
        DbFolder = AppPath + "db/";
        DbFile = DbFolder + "Moravex.mdb";
        ASSERT_TRUE(QDir().mkpath(DbFolder));
        oldPrompt = SetPromptHandler([this](const PromptRequest& r) {
            prompts << r.title;
            return PromptAnswer::Ok;
        });
        progress.setStatus = [this](const QString& s) { captions << s; };
        progress.setProgress = [this](int v) { values << v; };
    }
    void TearDown() override
    {
        SetUpgradeStepHook({});
        SetPromptHandler(oldPrompt);
        check.close();
        QFile::remove(LastUpgradeSafetyArchive());
        DbFolder.clear();
        DbFile.clear();
        MaintenanceFixture::TearDown();
    }
    void make(int version) { ASSERT_TRUE(OldDatabase::Make(version, DbFolder)); }
    QByteArray hashOf(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray("<missing>");
    }
    QByteArray filesHash() const { return hashOf(DbFile) + hashOf(DbFolder + "Version"); }
    // Runs a statement on the old database before the upgrade (a fault of the fixture's making).
    void alter(const QString& sql) const
    {
        Connection db;
        ASSERT_TRUE(db.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock));
        ASSERT_TRUE(db.execute(sql)) << db.lastError().toStdString();
    }
    DbValue value(const QString& sql)
    {
        if (!check.isOpen()) {
            EXPECT_TRUE(check.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock));
        }
        return check.getResult(sql);
    }
    // Every template field is in the database with its type and size, nothing else is, and the
    // comparison finds nothing to do.
    void expectTemplateSchema()
    {
        Connection db;
        ASSERT_TRUE(db.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock));
        ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));
        ASSERT_TRUE(ReadSchema(db));
        ASSERT_TRUE(CompareSchema());
        for (const FieldDef& t : std::as_const(TemplateFields))
            EXPECT_EQ(t.State, FieldState::Unchanged) << (t.TableName + "." + t.FieldName).toStdString();
        for (const FieldDef& s : std::as_const(SchemaFields))
            EXPECT_NE(s.State, FieldState::Obsolete) << (s.TableName + "." + s.FieldName).toStdString();
        EXPECT_EQ(SchemaCount(), TemplateCount());
        int indexed = 0;
        for (const FieldDef& t : std::as_const(TemplateFields))
            indexed += t.Indexed ? 1 : 0;
        EXPECT_EQ(db.getResult("SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
                      .toInt(),
                  indexed);
    }
    QStringList stepLines() const
    {
        QStringList steps;
        for (const QString& line : logLines()) {
            if (line.startsWith("{-} "))
                steps << line;
        }
        return steps;
    }
    QStringList stepsThrough(const QString& last) const
    {
        QStringList all = {
            "{-} Loading template",        "{-} Backing up database",      "{-} Opening database",
            "{-} Cleaning up NULL fields", "{-} Deleting indexes",         "{-} Reading DB schema",
            "{-} Comparing structure",     "{-} Adding new fields",        "{-} Updating fields",
            "{-} Starting SQL updates",    "{-} Deleting obsolete fields", "{-} Deleting obsolete tables",
            "{-} Adding indexes",          "{-} Updating configuration"};
        return all.mid(0, all.indexOf(last) + 1);
    }

    CreationProgress progress;
    QStringList captions;
    QList<int> values;
    QStringList prompts;
    Connection check;
    PromptHandler oldPrompt;
};

const QStringList Finish = {"{-} Closing database", "{-} Writing version file"};
} // namespace

TEST_F(DatabaseUpgradeTest, Version5MovesTenantAddressesAndMortgageSchedulesAndKeepsEveryRow)
{
    make(5);
    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_EQ(captions.last(), "Database upgraded successfully.");
    EXPECT_EQ(values.last(), 100);
    EXPECT_EQ(stepLines(), stepsThrough("{-} Updating configuration") + Finish);
    EXPECT_EQ(logLines().mid(0, 2), QStringList({"{ } UpgradeDB started", "{ } DB File: " + DbFile}));
    expectTemplateSchema();
    QFile version(DbFolder + "Version");
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.readAll(), "9\r\n");

    // Three contacts per tenant, ids from NextId 1000 in the order permanent, previous, employer.
    EXPECT_EQ(
        value("SELECT group_concat(IdContact || ':' || IdRelated || ':' || Description, '|') FROM "
              "(SELECT * FROM Contact ORDER BY IdContact)")
            .toString(),
        "1000:20:Mother|1001:20:Previous Address|1002:20:Employer|1003:21:Self|1004:21:Previous Address|"
        "1005:21:Employer|1006:22:|1007:22:Previous Address|1008:22:Employer");
    EXPECT_EQ(value("SELECT NextId FROM Configuration").toInt(), 1009);
    EXPECT_EQ(
        value("SELECT LastName || '/' || Address1 || '/' || City || '/' || State || '/' || Zip || '/' || "
              "Phone || '/' || Company || '/' || Notes || '/' || dbType FROM Contact WHERE IdContact = 1001")
            .toString(),
        "Bo Landlord/9 Oak Rd/Eugene/OR/97401/555-0102//late twice/5");
    EXPECT_EQ(value("SELECT Company || '/' || Address1 || '/' || Notes FROM Contact WHERE IdContact = 1002")
                  .toString(),
              "Acme/5 Mill Ave/Clerk");
    EXPECT_EQ(value("SELECT Address1 || Company || Notes || LastName FROM Contact WHERE IdContact = 1004")
                  .toString(),
              "");
    EXPECT_EQ(value("SELECT Count(*) FROM Tenant").toInt(), 3);

    // Deposits: with pets 100 + 50 + 25 + 75, without 175; the deposit paid is cleared first.
    EXPECT_EQ(
        value("SELECT DepositTotal || '/' || DepositDue || '/' || TermType || '/' || OneTimeFee || '/' || "
              "OneTimeDays || '/' || DailyFee || '/' || DailyDays FROM Lease WHERE IdLease = 30")
            .toString(),
        "250/250/Month(s)/25/5/3/10");
    EXPECT_EQ(
        value("SELECT DepositTotal || '/' || DepositDue || '/' || TermType FROM Lease WHERE IdLease = 31")
            .toString(),
        "175/175/Month(s)");

    // Mortgage 50: twelve of 360 paid; 100000 at 6 % pays 599.55 a month, the 13th period's interest
    // is 0.5 % of the 98,772.02 still owed after twelve payments.
    EXPECT_EQ(
        value("SELECT Description || '/' || OrigPV || '/' || OrigPer || '/' || OrigRate || '/' || ARM || "
              "'/' || PPM || '/' || BalloonMtg || '/' || CurrentPeriod || '/' || CurrentPmt || '/' || "
              "FirstDue || '/' || EscrowReviewInterval || '/' || EscrowReviewPeriods FROM Mortgage WHERE "
              "IdMortgage = 50")
            .toString(),
        "LN-50/100000.0/360.0/0.06/1/1/0/13/599.5505/01/01/2003/3/1");
    EXPECT_NEAR(value("SELECT CurrentIPmt FROM Mortgage WHERE IdMortgage = 50").toDouble(), 493.86, 0.011);
    EXPECT_NEAR(value("SELECT CurrentPPmt FROM Mortgage WHERE IdMortgage = 50").toDouble(), 105.69, 0.011);
    const QString rates = value("SELECT xRate FROM Mortgage WHERE IdMortgage = 50").toString();
    EXPECT_EQ(rates.split(',').size(), 360);
    EXPECT_EQ(rates.split(',').filter("0.06").size(), 360);
    EXPECT_EQ(rates.left(5), "0.06,");
    // Mortgage 51: a balloon at 60, 7.5 %, and an empty schedule.
    EXPECT_EQ(
        value("SELECT BalloonMtg || '/' || BalloonPer || '/' || OrigRate || '/' || CurrentPeriod || '/' || "
              "CurrentPmt || '/' || xPri || '/' || xRate || '/' || FirstDue FROM Mortgage WHERE IdMortgage = "
              "51")
            .toString(),
        "1/60/0.075/0/0///");

    EXPECT_EQ(value("SELECT TaxIDFed || '/' || Balance FROM Account WHERE IdAccount = 10").toString(),
              "12-345/0");
    EXPECT_EQ(value("SELECT DefaultMortgageAccount || '/' || FileDirectory FROM Configuration").toString(),
              "77//home/docs");
    EXPECT_EQ(value("SELECT DeprPeriod || '/' || InsNextDue || '/' || HOANextDue FROM Building").toString(),
              "27.5/03/01/2004/04/01/2004");
    // Only group 2 ran: what group 1 converts stays as it was.
    EXPECT_EQ(value("SELECT Severity FROM Incident").toString(), "3 - Severe");
    EXPECT_EQ(value("SELECT AccountType FROM Account WHERE IdAccount = 10").toString(), "Property Owner");
    EXPECT_TRUE(value("SELECT name FROM sqlite_master WHERE name = 'Vendor'").isNull());
}

TEST_F(DatabaseUpgradeTest, Version4SplitsEachPropertyIntoABuildingAndAUnitOfItsOwnId)
{
    make(4);
    ASSERT_TRUE(UpgradeDB(progress));
    expectTemplateSchema();
    EXPECT_EQ(
        value("SELECT group_concat(IdBuilding || ':' || Address || ':' || Multi || ':' || Status || ':' || "
              "Pool || ':' || DeprPeriod, '|') FROM (SELECT * FROM Building ORDER BY IdBuilding)")
            .toString(),
        "1:10 Main St:0:Owned:1:27.5|3:12 Main St:0:Owned:0:39.0");
    EXPECT_EQ(value("SELECT group_concat(IdUnit || ':' || IdBuilding || ':' || Unit || ':' || Rent || ':' || "
                    "Status, '|') FROM (SELECT * FROM Unit ORDER BY IdUnit)")
                  .toString(),
              "1:1:1A:650:Vacant|3:3:B:700:Occupied");
    EXPECT_EQ(value("SELECT group_concat(IdLease || ':' || IdUnit, '|') FROM Lease").toString(), "30:1|31:3");
    EXPECT_EQ(value("SELECT IdBuilding FROM Mortgage WHERE IdMortgage = 50").toInt(), 1);
    EXPECT_EQ(value("SELECT IdBuilding || ':' || IdUnit FROM Transactions").toString(), "3:3");
    EXPECT_EQ(value("SELECT group_concat(AccountType, '|') FROM (SELECT * FROM Account ORDER BY IdAccount)")
                  .toString(),
              "Building Owner|Building Manager");
    EXPECT_EQ(value("SELECT Severity FROM Incident").toString(), "0 - Informational");
    EXPECT_TRUE(value("SELECT name FROM sqlite_master WHERE name = 'Property'").isNull());
    EXPECT_EQ(value("SELECT Count(*) FROM Contact").toInt(), 9);
}

TEST_F(DatabaseUpgradeTest, Version8RunsNoStatementsAndOnlyBringsTheSchemaInLine)
{
    make(8);
    ASSERT_TRUE(UpgradeDB(progress));
    expectTemplateSchema();
    for (const QString& line : logLines())
        EXPECT_FALSE(line.startsWith("{i} ")) << line.toStdString();
    EXPECT_EQ(value("SELECT IdUnit || Unit || IdBuilding FROM Unit").toString(), "21A1");
    EXPECT_EQ(value("SELECT TermType || DepositTotal FROM Lease").toString(), "Monthly500");
    EXPECT_EQ(value("SELECT Count(*) FROM Contact").toInt(), 1);
    EXPECT_EQ(value("SELECT OrigPV || '/' || OrigRate FROM Mortgage").toString(), "90000.0/0.05");
    EXPECT_EQ(db_ReadStampedVersion(DbFile), CurrentSchemaVersion);
}

TEST_F(DatabaseUpgradeTest, TheCopiesOfAKilledUpgradeGoAndTheNewVersionFollowsTheDatabase)
{
    make(8);
    for (const QString& name : {QString("Moravex.Ab12Cd.new"), QString("Moravex.Ab12Cd.new-journal"),
                                QString("Version.Zx98Yw.new")}) {
        QFile f(DbFolder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a killed run's copy");
    }
    EXPECT_EQ(db_ReadStampedVersion(DbFile), 0);
    ASSERT_TRUE(UpgradeDB(progress));
    QStringList files = QDir(DbFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeAll("Moravex.mdb.inuse");
    EXPECT_EQ(files, (QStringList{"Moravex.mdb", "Version"}));
    EXPECT_EQ(db_ReadStampedVersion(DbFile), CurrentSchemaVersion);
    EXPECT_EQ(db_ReadVersionFile(), CurrentSchemaVersion);
}

TEST_F(DatabaseUpgradeTest, TheSafetyArchiveOfAKilledUpgradeGoesWithTheNextRun)
{
    const QDir temp = QDir::temp();
    auto plant = [&](const QString& name) {
        QFile f(temp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a full copy of a database");
        return f.fileName();
    };
    const QString killed = plant("Moravex.upgrade.Kd41lQ.part");
    const QString running = plant("Moravex.upgrade.Rn73uX.part");
    const QString finished = plant("Moravex.upgrade.Fn25sH");
    const QString other = plant("Moravex.upgrade.notours.part");
    QFile runningHandle(running);
    ASSERT_TRUE(runningHandle.open(QIODevice::ReadOnly));
    const LeftoverGuard held(runningHandle.handle()); // another upgrade under way

    make(8);
    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(finished));
    EXPECT_TRUE(QFile::exists(other));
    // This run's own archive is kept under its lasting name, which the next run leaves alone.
    const QString own = LastUpgradeSafetyArchive();
    EXPECT_TRUE(QFileInfo(own).fileName().startsWith("Moravex.upgrade."));
    EXPECT_FALSE(own.endsWith(".part"));
    QList<BaRFileHeader> entries;
    EXPECT_EQ(BaR_ListEntries(own, entries), 2);
    for (const QString& f : {running, finished, other})
        QFile::remove(f);
}

TEST_F(DatabaseUpgradeTest, AFailureAtAnyStepLeavesBothFilesByteForByte)
{
    for (int failing = UpgradeStep::LoadTemplate; failing <= UpgradeStep::WriteVersion; ++failing) {
        SCOPED_TRACE(failing);
        make(4);
        const QByteArray before = filesHash();
        SetUpgradeStepHook([failing](int step) { return step != failing; });
        OpenMaintenanceLog();
        captions.clear();
        EXPECT_FALSE(UpgradeDB(progress));
        EXPECT_EQ(filesHash(), before);
        EXPECT_EQ(captions.last(), "Database upgrade failed.");
        const QStringList lines = logLines();
        if (failing == UpgradeStep::LoadTemplate) {
            EXPECT_FALSE(lines.contains("{-} Restoring database"));
        } else {
            EXPECT_TRUE(lines.contains("{-} Restoring database"));
            EXPECT_TRUE(lines.contains("{ } Database restored from the safety archive " +
                                       LastUpgradeSafetyArchive()));
        }
        EXPECT_TRUE(lines.contains("{-} Closing database"));
        EXPECT_EQ(lines.contains("{-} Writing version file"), failing == UpgradeStep::WriteVersion);
        // Nothing of the working copy stays beside the database.
        QStringList files = QDir(DbFolder).entryList(QDir::Files);
        files.removeAll("Moravex.mdb.inuse");
        EXPECT_EQ(files, QStringList({"Moravex.mdb", "Version"}));
        QFile::remove(LastUpgradeSafetyArchive());
    }
}

TEST_F(DatabaseUpgradeTest, AVersionFileTheOldDatabaseLackedIsRemovedByTheRollBack)
{
    make(8);
    ASSERT_TRUE(QFile::remove(DbFolder + "Version"));
    const QByteArray before = hashOf(DbFile);
    SetUpgradeStepHook([](int step) { return step != UpgradeStep::WriteVersion; });
    EXPECT_FALSE(UpgradeDB(progress));
    EXPECT_EQ(hashOf(DbFile), before);
    EXPECT_FALSE(QFile::exists(DbFolder + "Version"));
}

TEST_F(DatabaseUpgradeTest, ALostVersionFileKeepsTheCompanysSettings)
{
    // Stamped inside: upgraded from the stamped version, its conversions run once.
    make(5);
    alter("PRAGMA user_version = 5");
    ASSERT_TRUE(QFile::remove(DbFolder + "Version"));
    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_EQ(value("SELECT CompanyName || '/' || NextId || '/' || DefaultMortgageAccount || '/' || "
                    "FileDirectory FROM Configuration")
                  .toString(),
              "Old Books/1009/77//home/docs");
    EXPECT_EQ(value("SELECT Count(*) FROM Contact").toInt(), 9);
    EXPECT_EQ(db_ReadVersionFile(), CurrentSchemaVersion);
    check.close();
    QFile::remove(LastUpgradeSafetyArchive());

    // Not stamped, with current tables: read as version 8 off its tables, so no old conversion
    // runs over current data.
    make(8);
    alter("UPDATE Configuration SET DocDirectory = '/srv/docs', FileDirectory = '/srv/files', "
          "DefaultRentAccount = 44, KeepAlerts = 30, Email = 'office@harbour.example'");
    ASSERT_TRUE(QFile::remove(DbFolder + "Version"));
    OpenMaintenanceLog();
    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_TRUE(logLines().contains("{ } No Version file: the tables are those of version 8"));
    EXPECT_EQ(value("SELECT CompanyName || '/' || NextId || '/' || DocDirectory || '/' || FileDirectory || "
                    "'/' || DefaultRentAccount || '/' || KeepAlerts || '/' || Email FROM Configuration")
                  .toString(),
              "Recent Books/500//srv/docs//srv/files/44/30/office@harbour.example");
    EXPECT_EQ(value("SELECT TermType || DepositTotal FROM Lease").toString(), "Monthly500");
    EXPECT_EQ(db_ReadVersionFile(), CurrentSchemaVersion);
    check.close();
    QFile::remove(LastUpgradeSafetyArchive());

    // Not stamped, with the oldest tables: version 0 runs every conversion, and the defaults go
    // only into the fields the row left unset.
    make(4);
    ASSERT_TRUE(QFile::remove(DbFolder + "Version"));
    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_EQ(value("SELECT CompanyName || '/' || FileDirectory || '/' || TermType || '/' || Term FROM "
                    "Configuration")
                  .toString(),
              "Old Books//home/docs/Month(s)/12");
    EXPECT_LT(value("SELECT NextId FROM Configuration").toInt(), 2000);
    EXPECT_EQ(value("SELECT Count(*) FROM Configuration").toInt(), 1);
    EXPECT_TRUE(value("SELECT name FROM sqlite_master WHERE name = 'Property'").isNull());
}

TEST_F(DatabaseUpgradeTest, PropertyRowsThatCannotBeMovedFailTheUpgradeInsteadOfBeingDropped)
{
    make(4);
    alter("ALTER TABLE Property DROP COLUMN GasAvaliable");
    const QByteArray before = filesHash();
    EXPECT_FALSE(UpgradeDB(progress));
    EXPECT_EQ(filesHash(), before);
    EXPECT_TRUE(logLines().contains("{*} The rows of the old Property table could not be moved"));
}

TEST_F(DatabaseUpgradeTest, WithoutAPropertyTableTheTwoInsertsAreLoggedAndSkipped)
{
    make(4);
    alter("DROP TABLE Property");
    ASSERT_TRUE(UpgradeDB(progress));
    int failed = 0;
    for (const QString& line : logLines())
        failed += line.startsWith("{i} SQL Update failed  : INSERT INTO ") ? 1 : 0;
    EXPECT_EQ(failed, 2);
    expectTemplateSchema();
}

TEST_F(DatabaseUpgradeTest, ARecordThatCannotBeConvertedFailsTheUpgradeAndRollsBack)
{
    const struct {
        const char* fault;
        const char* logged;
    } cases[] = {
        {"ALTER TABLE Tenant DROP COLUMN PermZip",
         "{*} Field {PermZip} is missing in the old table {Tenant}"},
        {"ALTER TABLE Mortgage DROP COLUMN Balloon",
         "{*} Field {Balloon} is missing in the old table {Mortgage}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        make(5);
        alter(QString::fromLatin1(c.fault));
        const QByteArray before = filesHash();
        OpenMaintenanceLog();
        EXPECT_FALSE(UpgradeDB(progress));
        EXPECT_EQ(filesHash(), before);
        EXPECT_TRUE(logLines().contains(QString::fromLatin1(c.logged)));
        EXPECT_TRUE(logLines().contains("{-} Restoring database"));
        QFile::remove(LastUpgradeSafetyArchive());
    }
}

TEST_F(DatabaseUpgradeTest, AScheduleThatDoesNotReadWholeKeepsWhatWasReadAndTheUpgradeGoesOn)
{
    QStringList rows = OldDatabase::PaidTwelveSchedule().split('|');
    ASSERT_EQ(rows.size(), 360);
    rows[100] = "0:0:not a number";
    const struct {
        QString memo;
        int kept;
        const char* logged;
    } cases[] = {
        {OldDatabase::PaidTwelveSchedule() + "|", 360,
         "{*} The schedule of mortgage 50 could not be read whole: the first 360 of 361 periods were kept"},
        {rows.join('|'), 100,
         "{*} The schedule of mortgage 50 could not be read whole: the first 100 of 360 periods were kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        make(5);
        alter("UPDATE Mortgage SET Amortization = '" + c.memo + "' WHERE IdMortgage = 50");
        OpenMaintenanceLog();
        ASSERT_TRUE(UpgradeDB(progress));
        CloseMaintenanceLog();
        EXPECT_TRUE(logLines().contains(QString::fromLatin1(c.logged)));
        EXPECT_FALSE(logLines().contains("{-} Restoring database"));
        EXPECT_EQ(db_ReadVersionFile(), CurrentSchemaVersion);
        EXPECT_EQ(value("SELECT CurrentPeriod || '/' || FirstDue || '/' || OrigPer FROM Mortgage WHERE "
                        "IdMortgage = 50")
                      .toString(),
                  "13/01/01/2003/360.0");
        const QStringList rates = value("SELECT xRate FROM Mortgage WHERE IdMortgage = 50").toString().split(',');
        EXPECT_EQ(rates.size(), c.kept);
        EXPECT_EQ(rates.filter("0.06").size(), c.kept);
        // The other mortgage converts as before.
        EXPECT_EQ(value("SELECT BalloonPer || '/' || OrigRate FROM Mortgage WHERE IdMortgage = 51").toString(),
                  "60/0.075");
        check.close();
        QFile::remove(LastUpgradeSafetyArchive());
    }
}

TEST_F(DatabaseUpgradeTest, RefusesWhileAnotherProgramHasTheDatabaseOpen)
{
    make(5);
    const QByteArray before = filesHash();
    {
        DbFileLock other = DbFileLock::tryShared(DbFile);
        ASSERT_TRUE(other.isLocked());
        EXPECT_FALSE(UpgradeDB(progress));
    }
    EXPECT_EQ(prompts, QStringList({"Database in Use"}));
    EXPECT_EQ(filesHash(), before);
    EXPECT_FALSE(logLines().contains("{-} Restoring database"));
}

TEST_F(DatabaseUpgradeTest, TheSafetyArchiveIsAnOwnerOnlyTemporaryFileHoldingBothFiles)
{
    make(5);
    const QByteArray database = hashOf(DbFile);
    ASSERT_TRUE(UpgradeDB(progress));
    const QString archive = LastUpgradeSafetyArchive();
    ASSERT_FALSE(archive.isEmpty());
    EXPECT_EQ(QFileInfo(archive).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(archive).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(archive, entries), 2);
    EXPECT_EQ(entries[0].SourcePath.trimmed(), DbFile);
    EXPECT_EQ(entries[1].SourcePath.trimmed(), DbFolder + "Version");
    EXPECT_EQ(entries[1].FileLength, 3);
    // The archived database is the old one.
    const QString copy = AppPath + "archived.mdb";
    ASSERT_TRUE(BaR_Restore_File(archive, copy, entries[0].DataStart, entries[0].FileLength));
    EXPECT_EQ(hashOf(copy), database);
    QFile::remove(archive);
}

TEST_F(DatabaseUpgradeTest, AJournalLeftByAProgramThatStoppedMidWriteIsPlayedBackBeforeTheCopies)
{
    make(8);
    const QByteArray committed = hashOf(DbFile);
    const QString crashed = AppPath + "crashed/";
    ASSERT_TRUE(QDir().mkpath(crashed));
    {
        // A program that stops in the middle of a large write leaves changed pages in the file and
        // their old contents in the journal beside it.
        Connection writer;
        ASSERT_TRUE(writer.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock));
        ASSERT_TRUE(writer.execute("PRAGMA cache_size = 1"));
        Transaction tx(writer);
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(
                writer.execute("INSERT INTO Tenant (IdTenant, LastName, Notes) VALUES (?, 'Ghost', ?)",
                               {1000 + i, QString(2000, 'g')}));
        ASSERT_TRUE(QFile::exists(DbFile + "-journal"));
        ASSERT_TRUE(QFile::copy(DbFile, crashed + "Moravex.mdb"));
        ASSERT_TRUE(QFile::copy(DbFile + "-journal", crashed + "Moravex.mdb-journal"));
        tx.rollback();
    }
    ASSERT_NE(hashOf(crashed + "Moravex.mdb"), hashOf(DbFile)) << "the stopped write reached the file";
    ASSERT_TRUE(QFile::remove(DbFile));
    ASSERT_TRUE(QFile::copy(crashed + "Moravex.mdb", DbFile));
    ASSERT_TRUE(QFile::copy(crashed + "Moravex.mdb-journal", DbFile + "-journal"));

    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_FALSE(QFile::exists(DbFile + "-journal"));
    // What was archived is the database as it was before the stopped write began.
    QList<BaRFileHeader> entries;
    ASSERT_EQ(BaR_ListEntries(LastUpgradeSafetyArchive(), entries), 2);
    ASSERT_TRUE(BaR_Restore_File(LastUpgradeSafetyArchive(), AppPath + "archived.mdb", entries[0].DataStart,
                                 entries[0].FileLength));
    EXPECT_EQ(hashOf(AppPath + "archived.mdb"), committed);
    EXPECT_EQ(value("SELECT group_concat(LastName) FROM Tenant").toString(), "Archer");
    EXPECT_EQ(value("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(DatabaseUpgradeTest, FailuresBeforeAndAtTheOpeningOfTheDatabase)
{
    // No template: nothing is touched and nothing restored; the empty safety archive stays.
    make(5);
    QByteArray before = filesHash();
    ASSERT_TRUE(QFile::remove(AppPath + "Moravex.ddf"));
    EXPECT_FALSE(UpgradeDB(progress));
    EXPECT_EQ(filesHash(), before);
    EXPECT_FALSE(logLines().contains("{-} Backing up database"));
    EXPECT_EQ(QFileInfo(LastUpgradeSafetyArchive()).size(), 0);
    QFile::remove(LastUpgradeSafetyArchive());
    ASSERT_NO_FATAL_FAILURE(useShippedTemplate());

    // A file that is no database cannot be opened: the files are put back all the same.
    QFile::remove(DbFile);
    QFile garbage(DbFile);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    before = filesHash();
    OpenMaintenanceLog();
    EXPECT_FALSE(UpgradeDB(progress));
    EXPECT_EQ(filesHash(), before);
    EXPECT_TRUE(logLines().contains("{-} Restoring database"));
}

TEST_F(DatabaseUpgradeTest, WithNoLogOpenTheUpgradeRunsTheSameAndWritesNothing)
{
    make(5);
    CloseMaintenanceLog();
    QFile::remove(AppPath + "Cordexin.log");
    ASSERT_TRUE(UpgradeDB(progress));
    EXPECT_FALSE(QFile::exists(AppPath + "Cordexin.log"));
    expectTemplateSchema();
    EXPECT_EQ(value("SELECT Count(*) FROM Contact").toInt(), 9);
}
