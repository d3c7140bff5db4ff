#include "DatabaseCreation.h"
#include "Clock.h"
#include "Connection.h"
#include "Database.h"
#include "DbLocate.h"
#include "MaintenanceFixture.h"
#include "Prompt.h"
#include "SchemaSync.h"

#include "PromptScript.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>

namespace {
class DatabaseCreationTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        folder = AppPath + "db/";
        ASSERT_TRUE(QDir().mkpath(folder));
        progress.setStatus = [this](const QString& s) { statuses << s; };
        progress.setProgress = [this](int v) { values << v; };
    }
    void TearDown() override
    {
        Clock::reset();
        MaintenanceFixture::TearDown();
    }
    QByteArray contents(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // An old database of another schema where the new one will go.
    void makeOldDatabase() const
    {
        Connection old;
        ASSERT_TRUE(old.open(folder + "Moravex.mdb", Connection::Create | Connection::NoInUseLock));
        ASSERT_TRUE(old.execute("CREATE TABLE Property (IdProperty INTEGER)"));
    }
    QStringList folderEntries() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString folder;
    CreationProgress progress;
    QStringList statuses;
    QList<int> values;
    PromptScript prompts;
};

TEST_F(DatabaseCreationTest, NewDatabaseMatchesTheShippedTemplateExactly)
{
    useShippedTemplate();
    ASSERT_TRUE(CreateNewDB(progress, folder));
    ASSERT_TRUE(LoadTemplate(FieldState::Unchanged));

    Connection db;
    ASSERT_TRUE(db.open(folder + "Moravex.mdb",
                        Connection::OpenExisting | Connection::ReadOnly | Connection::NoInUseLock));
    // Every user table, every column in template order with its declared type, nothing more.
    QStringList actual;
    RecordsetPtr tables = db.openRecordset(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid");
    ASSERT_TRUE(tables);
    for (; !tables->IsEOF(); tables->MoveNext()) {
        const QString table = tables->field(0).toString();
        RecordsetPtr cols =
            db.openRecordset("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) "
                             "ORDER BY cid",
                             {table});
        ASSERT_TRUE(cols);
        for (; !cols->IsEOF(); cols->MoveNext()) {
            actual << table + "." + cols->field(0).toString() + " " + cols->field(1).toString() +
                          (cols->field(2).toInt() ? " NOT NULL DEFAULT " + cols->field(3).toString()
                                                  : QString());
        }
    }
    QStringList expected;
    QStringList expectedIndexes;
    for (const FieldDef& f : TemplateFields) {
        QString declaration = ColumnDeclaration(f);
        declaration.remove(" COLLATE NOCASE");
        expected << f.TableName + "." + f.FieldName + " " + declaration;
        if (f.Indexed)
            expectedIndexes << f.TableName + "_" + f.FieldName + " ON " + f.TableName + "(" + f.FieldName +
                                   ")";
    }
    EXPECT_EQ(actual, expected);

    QStringList indexes;
    RecordsetPtr rs = db.openRecordset(
        "SELECT il.name, m.tbl_name, ii.name FROM sqlite_master AS m, pragma_index_list(m.tbl_name) AS il, "
        "pragma_index_info(il.name) AS ii WHERE m.type = 'table' ORDER BY m.rowid, il.name");
    ASSERT_TRUE(rs);
    for (; !rs->IsEOF(); rs->MoveNext())
        indexes << rs->field(0).toString() + " ON " + rs->field(1).toString() + "(" +
                       rs->field(2).toString() + ")";
    expectedIndexes.sort();
    indexes.sort();
    EXPECT_EQ(indexes, expectedIndexes);

    // Text compares without regard to case, as the programs expect.
    EXPECT_EQ(db.getResult("SELECT 'Abc' = 'aBC' COLLATE NOCASE").toInt(), 1);
    RecordsetPtr collations = db.openRecordset("SELECT sql FROM sqlite_master WHERE name = 'Tenant'");
    ASSERT_TRUE(collations);
    EXPECT_TRUE(collations->field(0).toString().contains("\"LastName\" VARCHAR(100) COLLATE NOCASE"));
}

TEST_F(DatabaseCreationTest, VersionConfigurationAndCategoriesAreWritten)
{
    useShippedTemplate();
    Clock::setNow(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    ASSERT_TRUE(CreateNewDB(progress, AppPath + "db"));
    EXPECT_EQ(contents(folder + "Version"), QByteArray("9\r\n"));
    DbFolder = folder;
    EXPECT_EQ(db_ReadVersion(), 9);
    DbFolder.clear();

    Connection db;
    ASSERT_TRUE(db.open(folder + "Moravex.mdb", Connection::OpenExisting | Connection::NoInUseLock));
    RecordsetPtr rs = db.openRecordset("SELECT * FROM Configuration");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    const qint64 minutes = QDateTime(QDate(2000, 1, 1), QTime(0, 0)).secsTo(Clock::now()) / 60;
    EXPECT_EQ(rs->field("NextId").toInt64(), minutes);
    EXPECT_EQ(rs->field("CompanyName").toString(), "Your Company Name");
    EXPECT_EQ(rs->field("TermType").toString(), "Month(s)");
    EXPECT_EQ(rs->field("Term").toInt(), 12);
    EXPECT_EQ(rs->field("ExpireOption").toString(), "MTM");
    EXPECT_EQ(rs->field("Discount").toCurrency(), Currency::fromUnits(50));
    EXPECT_EQ(rs->field("KeepAlerts").toInt(), 15);
    EXPECT_FALSE(rs->field("ShowAllAccounts").toBool());
    EXPECT_EQ(rs->field("DocDirectory").toString(), AppPath + "Docs");
    EXPECT_EQ(rs->field("FileDirectory").toString(), AppPath + "Files");
    EXPECT_EQ(rs->field("NoteScoreTable").toString(), "500:20|725:15|875:12.5|1000:11");
    EXPECT_EQ(rs->field("CFAExp4").toString(), "Pool");
    EXPECT_DOUBLE_EQ(rs->field("CFAVacancyRate").toDouble(), 5.0);
    EXPECT_EQ(db.getResult("SELECT Count(*) FROM TransCategory").toInt(), 26);
    // The global connection is left closed, and nothing but the database and its lock companion
    // stays in the folder.
    EXPECT_FALSE(DbConnection().isOpen());
    EXPECT_EQ(folderEntries(), (QStringList{"Moravex.mdb", "Moravex.mdb.inuse", "Version"}));
}

TEST_F(DatabaseCreationTest, TheSchemaVersionIsStampedInsideAndAKilledRunsCopiesGo)
{
    useShippedTemplate();
    // Full copies a killed creation, compaction or upgrade left beside the database.
    const QStringList leftovers{"Moravex.Ab12Cd.new", "Moravex.Ab12Cd.new-journal", "Version.Qw34Er.new"};
    for (const QString& name : leftovers)
        writeFile("db/" + name, {"copy"});
    const QStringList others{"Moravex.Ab12C.new", "Moravex.Ab12Cd.new.old", "Notes.Ab12Cd.new"};
    for (const QString& name : others)
        writeFile("db/" + name, {"mine"});
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("mine.new");
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("keep me");
    }
    ASSERT_TRUE(QFile::link(target, folder + "Moravex.Lnk123.new"));

    ASSERT_TRUE(CreateNewDB(progress, folder));
    const QStringList entries = folderEntries();
    for (const QString& name : leftovers)
        EXPECT_FALSE(entries.contains(name)) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(entries.contains(name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "Moravex.Lnk123.new").isSymLink());
    EXPECT_EQ(contents(target), QByteArray("keep me"));
    EXPECT_EQ(db_ReadStampedVersion(folder + "Moravex.mdb"), CurrentSchemaVersion);
    EXPECT_EQ(contents(folder + "Version"), QByteArray("9\r\n"));
}

TEST_F(DatabaseCreationTest, LogStatusAndProgressFollowTheSteps)
{
    writeFile("Moravex.ddf", {"# two small tables", "Room,IdRoom,LONG,,idx", "Room,Notes,MEMO",
                              "Configuration,NextId,LONG", "Configuration,CompanyName,TEXT,100"});
    // The configuration row needs its fields; this template has only two of them, so the step
    // that writes it fails and nothing is put in place.
    EXPECT_FALSE(CreateNewDB(progress, folder));
    const QStringList log = logLines();
    ASSERT_GE(log.size(), 16);
    const QString temp =
        "\\{ \\} Opening database at " + QRegularExpression::escape(folder) + "Moravex\\..*\\.new";
    EXPECT_EQ(log.mid(0, 6),
              (QStringList{"{-} CreateNewDB started", "{-} DB File: " + folder + "Moravex.mdb",
                           "{-} Loading template", "{-} Checking for old file to delete",
                           "{-} Creating new database file", "{-} Opening new database file"}));
    EXPECT_TRUE(QRegularExpression("^" + temp + "$").match(log[6]).hasMatch()) << log[6].toStdString();
    EXPECT_EQ(log.mid(7, 8),
              (QStringList{"{-} Writing new fields", "{ } Table {Room} being created",
                           "{ } Adding field {IdRoom} to {Room}", "{ } Adding field {Notes} to {Room}",
                           "{ } Table {Configuration} being created",
                           "{ } Adding field {NextId} to {Configuration}",
                           "{ } Adding field {CompanyName} to {Configuration}", "{-} Writing new indexes"}));
    EXPECT_EQ(log[15], "{-} Writing new configuration");
    EXPECT_TRUE(log[16].startsWith("{*} ")) << log[16].toStdString();
    EXPECT_EQ(log.last(), "{-} Closing database");
    EXPECT_EQ(statuses.last(), "Database creation failed.");
    EXPECT_EQ(values.last(), 100);
    EXPECT_TRUE(folderEntries().filter(".new").isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "Moravex.mdb"));
}

TEST_F(DatabaseCreationTest, SuccessfulRunLogsEveryStepInOrder)
{
    useShippedTemplate();
    ASSERT_TRUE(CreateNewDB(progress, folder));
    QStringList steps;
    for (const QString& line : logLines()) {
        if (!line.startsWith("{ } Adding field") && !line.startsWith("{ } Table {"))
            steps << line;
    }
    ASSERT_EQ(steps.size(), 14);
    steps[6].replace(QRegularExpression("at .*$"), "at <new file>");
    steps[12].replace(QRegularExpression("at .*$"), "at <new file>");
    EXPECT_EQ(steps, (QStringList{
                         "{-} CreateNewDB started",
                         "{-} DB File: " + folder + "Moravex.mdb",
                         "{-} Loading template",
                         "{-} Checking for old file to delete",
                         "{-} Creating new database file",
                         "{-} Opening new database file",
                         "{ } Opening database at <new file>",
                         "{-} Writing new fields",
                         "{-} Writing new indexes",
                         "{-} Writing new configuration",
                         "{-} Closing database",
                         "{-} Writing default transaction categories",
                         "{ } Opening database at <new file>",
                         "{-} Writing version file",
                     }));
    EXPECT_EQ(statuses,
              (QStringList{"Database Creation", "Loading template ...", "Removing existing files ...",
                           "Creating new database ...", "Opening new database ...", "Writing new fields ...",
                           "Writing new indexes ...", "Writing default configuration ...",
                           "Closing database ...", "Writing default transaction categories ...",
                           "Writing version file ...", "Database created successfully."}));
    EXPECT_EQ(values, (QList<int>{5, 15, 20, 25, 40, 60, 75, 85, 85, 95, 100}));
}

TEST_F(DatabaseCreationTest, MissingOrEmptyTemplateCreatesNothingAndKeepsTheOldFile)
{
    writeFile("db/Moravex.mdb", {"old database"});
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty template" : "no template");
        statuses.clear();
        if (empty)
            writeFile("Moravex.ddf", {"# nothing here"});
        ASSERT_TRUE(OpenMaintenanceLog());
        EXPECT_FALSE(CreateNewDB(progress, folder));
        const QString path = AppPath + "Moravex.ddf";
        EXPECT_EQ(logLines(), (QStringList{"{-} CreateNewDB started",
                                           "{-} DB File: " + folder + "Moravex.mdb", "{-} Loading template",
                                           empty ? "{*} No fields found in template file: " + path
                                                 : "{*} Database template file not found: " + path,
                                           "{-} Closing database"}));
        EXPECT_EQ(statuses.last(), "Database creation failed.");
        EXPECT_EQ(contents(folder + "Moravex.mdb"), QByteArray("old database\r\n"));
        EXPECT_EQ(folderEntries(), QStringList{"Moravex.mdb"});
    }
}

TEST_F(DatabaseCreationTest, OldDatabaseIsReplacedWhole)
{
    ASSERT_NO_FATAL_FAILURE(makeOldDatabase());
    writeFile("db/Version", {"6"});
    useShippedTemplate();
    ASSERT_TRUE(CreateNewDB(progress, folder));
    Connection db;
    ASSERT_TRUE(db.open(folder + "Moravex.mdb", Connection::OpenExisting | Connection::NoInUseLock));
    EXPECT_FALSE(db.tableExists("Property"));
    EXPECT_TRUE(db.tableExists("Lease"));
    EXPECT_EQ(contents(folder + "Version"), QByteArray("9\r\n"));
    EXPECT_EQ(QFile(folder + "Moravex.mdb").permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(DatabaseCreationTest, LeftoverJournalOfTheOldDatabaseIsRemovedBeforeTheNewOneTakesItsPlace)
{
    // A journal left by a program that crashed while writing the old database would otherwise be
    // played back into the new file when it is first opened.
    ASSERT_NO_FATAL_FAILURE(makeOldDatabase());
    writeFile("db/Moravex.mdb-journal", {"left by a crash"});
    useShippedTemplate();
    ASSERT_TRUE(CreateNewDB(progress, folder));
    EXPECT_FALSE(QFile::exists(folder + "Moravex.mdb-journal"));
    Connection db;
    ASSERT_TRUE(db.open(folder + "Moravex.mdb", Connection::OpenExisting | Connection::NoInUseLock));
    EXPECT_TRUE(db.tableExists("Lease"));
}

TEST_F(DatabaseCreationTest, DatabaseOpenElsewhereIsNotReplaced)
{
    writeFile("db/Moravex.mdb", {"in use"});
    useShippedTemplate();
    DbFileLock otherProgram = DbFileLock::tryShared(folder + "Moravex.mdb");
    ASSERT_TRUE(otherProgram.isLocked());
    EXPECT_FALSE(CreateNewDB(progress, folder));
    EXPECT_EQ(prompts.titles(), QStringList{"Database in Use"});
    EXPECT_EQ(contents(folder + "Moravex.mdb"), QByteArray("in use\r\n"));
    EXPECT_TRUE(logLines().contains("{*} Database is in use by another program: " + folder + "Moravex.mdb"));
    otherProgram.release();
    EXPECT_TRUE(CreateNewDB(progress, folder));
}

TEST_F(DatabaseCreationTest, RefusedFieldLeavesTheOldDatabaseAndNoNewFile)
{
    writeFile("db/Moravex.mdb", {"old database"});
    writeFile("Moravex.ddf", {"Lease,IdLease,LONG", "Lease,idlease,LONG"});
    EXPECT_FALSE(CreateNewDB(progress, folder));
    EXPECT_EQ(contents(folder + "Moravex.mdb"), QByteArray("old database\r\n"));
    EXPECT_TRUE(folderEntries().filter(".new").isEmpty());
    EXPECT_FALSE(QFile::exists(folder + "Version"));
    EXPECT_EQ(statuses.last(), "Database creation failed.");
}

TEST_F(DatabaseCreationTest, FolderThatCannotBeWrittenFails)
{
    useShippedTemplate();
    EXPECT_FALSE(CreateNewDB(progress, AppPath + "no/such/folder"));
    EXPECT_EQ(statuses.last(), "Database creation failed.");
}

TEST_F(DatabaseCreationTest, TextTooLongForItsFieldIsRefusedWithTheFieldsName)
{
    useShippedTemplate();
    ASSERT_TRUE(CreateNewDB(progress, folder));
    QString path = folder + "Moravex.mdb";
    ASSERT_TRUE(db_Open(path));
    RecordsetPtr rs = db_OpenForAppend("Tenant");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->AddNew());
    EXPECT_TRUE(rs->setField("Initial", QString(10, 'Q')));
    EXPECT_FALSE(rs->setField("Initial", QString(11, 'Q')));
    EXPECT_TRUE(rs->lastError().contains("Initial")) << rs->lastError().toStdString();
    rs->Close();
    db_Close();
}
} // namespace
