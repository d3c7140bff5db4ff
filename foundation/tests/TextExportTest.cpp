// The database text export and import on a complete database: the file's exact form, the round
// trip of awkward values, the checks of the test pass, refused records and an import undone.
#include "TextExport.h"
#include "NoticeRecorder.h"
#include "PromptScript.h"
#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "Globals.h"
#include "LogFile.h"
#include "Prompt.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {
class TextExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString();
        m_feedback.status = [this](const QString& s) { m_status = s; };
        m_feedback.progress = [this](int p) { m_progress.push_back(p); };
        exec("CREATE TABLE Sample (Id INTEGER, T VARCHAR(20) COLLATE NOCASE, M LONGTEXT COLLATE NOCASE, "
             "B BOOLEAN NOT NULL DEFAULT 0, C CURRENCY, F DOUBLE, D DATETIME)");
    }

    void exec(const QString& sql, const DbParams& params = {})
    {
        ASSERT_TRUE(db_Execute(sql, params)) << sql.toStdString() << ": " << db_LastError().toStdString();
    }
    QString path(const QString& name = "database.csv") const { return m_db.programFolder() + name; }
    QByteArray fileBytes(const QString& p) const
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString write(const QByteArray& bytes, const QString& name = "import.csv") const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Every row of a statement as "a|b|c" texts.
    static QStringList rows(const QString& sql)
    {
        QStringList out;
        auto rs = db_OpenRecordset(sql);
        EXPECT_TRUE(rs) << sql.toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->FieldCount(); ++c)
                cells << (rs->field(c).isNull() ? QStringLiteral("<null>") : rs->field(c).toString());
            out << cells.join('|');
        }
        return out;
    }
    ImportReport import(const QString& file, bool testOnly, bool overwrite, bool quiet = true)
    {
        return db_ImportFileReport(file, m_feedback, testOnly, overwrite, quiet);
    }

    TestDatabase m_db;
    PromptScript m_prompts;
    const QList<PromptRequest>& m_shown = m_prompts.requests;
    PortFeedback m_feedback;
    QString m_status;
    std::vector<int> m_progress;
};

TEST_F(TextExportTest, TheFileHasItsBlocksAndItemFormsLineByLine)
{
    exec("INSERT INTO Sample (Id, T, M, B, C, F, D) VALUES (7, ?, ?, 1, 1234.5, 0.1, '03/09/2008')",
         {"O'Brien, \"Jim\"", "line one\r\nline two"});
    exec("INSERT INTO Sample (Id) VALUES (8)");
    ASSERT_TRUE(db_ExportTables({"Sample"}, path(), m_feedback));
    const QByteArray expected =
        "\"Table\",\"Sample\",\"/Table\"\r\n"
        "\"Fields\",\"Id\",\"T\",\"M\",\"B\",\"C\",\"F\",\"D\",\"/Fields\"\r\n"
        "\"Record\",7,\"O'Brien, \"\"Jim\"\"\",\"line one\r\nline two\",#TRUE#,1234.5,0.1,"
        "\"03/09/2008\",\"/Record\"\r\n"
        "\"Record\",8,\"\",\"\",#FALSE#,\"\",\"\",\"\",\"/Record\"\r\n";
    EXPECT_EQ(fileBytes(path()), expected);
    EXPECT_EQ(m_status,
              "Status: Export completed.\r\nTotal Tables Written = 1\r\nTotal Records Written = 2\r\n");
    EXPECT_EQ(m_progress.back(), 100);
    EXPECT_EQ(QFile(path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(TextExportTest, AwkwardValuesSurviveTheRoundTrip)
{
    struct Value {
        const char* t;
        const char* m;
        bool b;
        const char* c;
        double f;
        const char* d;
    } values[] = {
        {"plain", "memo", true, "0.01", 2.5, "01/31/2024"},
        {"a,b,,c", "\"quoted\"", false, "-1234.5678", 0.1, "12/31/1999"},
        {"\"", "cr\rlf\nboth\r\n", true, "922337203685.4775", 1e-300, ""},
        {"/Record", "Record", false, "0", -3.0000000000000004, ""},
        {"", "#TRUE#", true, "100", 123456789.125, ""},
        {"  padded  ", "ünïcödé ✓", false, "-0.0001", 0, ""},
    };
    int id = 1;
    for (const Value& v : values) {
        exec("INSERT INTO Sample (Id, T, M, B, C, F, D) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {id++, v.t, v.m, v.b, DbValue(*Currency::parse(v.c)), v.f, *v.d ? DbValue(v.d) : DbValue()});
    }
    exec("INSERT INTO Sample (Id) VALUES (99)"); // Nulls everywhere they may be
    const QStringList before = rows("SELECT * FROM Sample ORDER BY Id");
    ASSERT_TRUE(db_ExportTables({"Sample"}, path(), m_feedback));
    exec("DELETE FROM Sample");

    const ImportReport r = import(path(), false, true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.records, 7);
    EXPECT_EQ(r.loaded, 7);
    EXPECT_EQ(r.refused, 0);
    QStringList after = rows("SELECT * FROM Sample ORDER BY Id");
    QStringList expected = before;
    // A Null reads back as its field's empty value: "" for texts, 0 for numbers; a date stays empty.
    expected.last() = "99|||False|0|0|<null>";
    EXPECT_EQ(after, expected);
    EXPECT_EQ(m_status, "Status: Import completed.\r\nTotal Tables  = 1\r\nTotal Records  = 7\r\n");
}

// A record's values are read by the count of its fields, so a text that reads like a block tag,
// in any case, is a value like any other and the export reads back.
TEST_F(TextExportTest, TextsThatLookLikeTagsSurviveTheRoundTrip)
{
    const char* texts[] = {"/Record", "/record", "/RECORD", " /Record", "\"/Record\"", "/Fields", "/Table",
                           "Record",  "TABLE",   "Fields",  "/Record,/Record", "/Record\r\n\"Record\""};
    int id = 1;
    for (const char* text : texts)
        exec("INSERT INTO Sample (Id, T, M) VALUES (?, ?, ?)", {id++, text, text});
    exec("INSERT INTO Sample (Id, T, M) VALUES (?, 'last', '/Record')", {id});
    const QStringList before = rows("SELECT Id, T, M FROM Sample ORDER BY Id");
    ASSERT_TRUE(db_ExportTables({"Sample"}, path(), m_feedback));
    exec("DELETE FROM Sample");
    const ImportReport r = import(path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.loaded, id);
    EXPECT_EQ(rows("SELECT Id, T, M FROM Sample ORDER BY Id"), before);

    // A record of the wrong length is still found out, wherever its closing tag falls.
    const QByteArray head = "\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"/Fields\"\r\n";
    for (const QByteArray& record : {QByteArray("\"Record\",1,\"/Record\"\r\n\"Record\",2,\"b\",\"/Record\"\r\n"),
                                     QByteArray("\"Record\",1,\"a\",\"c\",\"/Record\"\r\n"),
                                     QByteArray("\"Record\",1,\"/Record\"\r\n")}) {
        const ImportReport bad = import(write(head + record), true, false);
        EXPECT_FALSE(bad.ok) << record.constData();
        EXPECT_EQ(bad.error, "record did not contain correct amount of fields.") << record.constData();
    }
    EXPECT_EQ(import(write(head + "\"Record\",1,\"a\""), true, false).error, "expected /Record not present.");
}

// Every id is unique across the database: a record whose id another record holds, in its own
// table or any other, or that the file gives twice, is not stored, and the import goes on.
TEST_F(TextExportTest, AnImportRefusesARecordWhoseIdIsInUse)
{
    const int ames = db_NextId(), bligh = db_NextId(), unit = db_NextId();
    exec("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, 'Ames'), (?, 'Bligh')", {ames, bligh});
    exec("INSERT INTO Unit (IdUnit, Unit) VALUES (?, '1A')", {unit});
    ASSERT_TRUE(db_ExportTables({"Tenant"}, path(), m_feedback));
    ImportReport r = import(path(), false, false);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.refused, 2);
    EXPECT_EQ(r.loaded, 0);
    EXPECT_TRUE(r.refusals.value(0).contains(QString::number(ames))) << r.refusals.value(0).toStdString();
    EXPECT_EQ(rows("SELECT IdTenant, LastName FROM Tenant ORDER BY IdTenant"),
              QStringList({QStringLiteral("%1|Ames").arg(ames), QStringLiteral("%1|Bligh").arg(bligh)}));

    const QString fresh = QString::number(unit + 100);
    const QString file = write(("\"Table\",\"Tenant\",\"/Table\"\r\n\"Fields\",\"LastName\",\"IdTenant\",\"/Fields\"\r\n"
                                "\"Record\",\"Cole\"," + QString::number(unit) + ",\"/Record\"\r\n"
                                "\"Record\",\"Dane\"," + fresh + ",\"/Record\"\r\n"
                                "\"Record\",\"Eddy\"," + fresh + ",\"/Record\"\r\n")
                                   .toUtf8());
    r = import(file, false, false);
    EXPECT_EQ(r.loaded, 1);
    EXPECT_EQ(r.refused, 2) << "the unit's id and the id given twice";
    EXPECT_EQ(rows("SELECT LastName FROM Tenant ORDER BY LastName"), QStringList({"Ames", "Bligh", "Dane"}));

    // Emptied first, the table takes its own records back.
    r = import(path(), false, true);
    EXPECT_EQ(r.refused, 0);
    EXPECT_EQ(rows("SELECT LastName FROM Tenant ORDER BY LastName"), QStringList({"Ames", "Bligh"}));
}

// After an import the id counter stands above every id in use; an empty counter in the file is
// an empty counter, seeded at the next id as in a new database when that clears the ids.
TEST_F(TextExportTest, AnImportLeavesTheIdCounterAboveEveryIdInUse)
{
    Clock::setNow(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    const qint64 seed = db_IdSeed();
    struct Case {
        const char* what;
        const char* nextId;  // the Configuration record's NextId; nullptr: no Configuration block
        qint64 tenant;       // the id of a tenant in the file
        qint64 counter;      // the counter after the import; 0 for Null
        qint64 next;         // the next id given
    };
    const Case cases[] = {
        {"a counter at a tenant's id", "1000", 1000, 1001, 1001},
        {"a counter below a tenant's id", "5", 1000, 1001, 1001},
        {"an empty counter below the seed", "\"\"", 1000, 0, seed},
        {"an empty counter above the seed", "\"\"", seed + 50, seed + 51, seed + 51},
        {"a counter of 0", "0", 1000, 0, seed},
        {"no Configuration block", nullptr, 2000000000, 2000000001, 2000000001},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM Tenant");
        exec("UPDATE Configuration SET NextId = 1500");
        QByteArray file;
        if (c.nextId)
            file += QByteArray("\"Table\",\"Configuration\",\"/Table\"\r\n\"Fields\",\"NextId\",\"/Fields\"\r\n"
                               "\"Record\",") + c.nextId + ",\"/Record\"\r\n";
        file += "\"Table\",\"Tenant\",\"/Table\"\r\n\"Fields\",\"IdTenant\",\"/Fields\"\r\n\"Record\"," +
                QByteArray::number(c.tenant) + ",\"/Record\"\r\n";
        const ImportReport r = import(write(file), false, false);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.error.toStdString();
        EXPECT_EQ(r.loaded, c.nextId ? 2 : 1) << c.what;
        const DbValue counter = db_GetResult("SELECT NextId FROM Configuration");
        EXPECT_EQ(counter.isNull() ? 0 : counter.toInt64(), c.counter) << c.what;
        EXPECT_EQ(db_NextId(), c.next) << c.what;
    }
    Clock::reset();
}

TEST_F(TextExportTest, AnEmptyTableGetsNoBlocksButCountsAsWritten)
{
    exec("INSERT INTO Lease (IdLease, IdUnit, Status) VALUES (1, 2, 'Current')");
    ASSERT_TRUE(db_ExportTables({"Lease", "Tenant"}, path(), m_feedback));
    const QString text = QString::fromUtf8(fileBytes(path()));
    EXPECT_TRUE(text.startsWith("\"Table\",\"Lease\",\"/Table\"\r\n"));
    EXPECT_FALSE(text.contains("\"Table\",\"Tenant\""));
    EXPECT_EQ(text.count("\"Record\""), 1);
    EXPECT_TRUE(m_status.contains("Total Tables Written = 2\r\nTotal Records Written = 1"));
}

TEST_F(TextExportTest, TheTestPassNamesTheFirstErrorAndItsLine)
{
    struct Case {
        QByteArray file;
        const char* error;
        int line;
    } cases[] = {
        {"\"Fields\",\"IdTenant\",\"/Fields\"\r\n", "field names specified before valid table name.", 1},
        {"\"Record\",1,\"/Record\"\r\n", "a record was specified before valid table name.", 1},
        {"\"Table\",\"NoSuchTable\",\"/Table\"\r\n", "invalid table name specified.", 1},
        {"\"Table\",\"Sample\",\"/Tables\"\r\n", "expected /Table not present.", 1},
        {"\"Table\",\"NoSuchTable\",\"Fields\"\r\n", "expected /Table not present.", 1},
        {"\"Table\",\"sqlite_master\",\"/Table\"\r\n", "invalid table name specified.", 1},
        {"\"Table\",\"SampleView\",\"/Table\"\r\n", "invalid table name specified.", 1},
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"/Fields\"\r\n", "no field names specified.", 2},
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"Nope\",\"/Fields\"\r\n",
         "invalid field name specified.", 2},
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"id\",\"/Fields\"\r\n",
         "the field id is named twice.", 2},
        {"\"Table\",\"Tenant\"\"; DROP TABLE Sample; --\",\"/Table\"\r\n", "invalid table name specified.", 1},
        {"\"Table\",\"Tenant; DROP TABLE Sample\",\"/Table\"\r\n", "invalid table name specified.", 1},
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"/Fields\"\r\n"
         "\"Record\",1,\"a\",\"/Record\"\r\n\"Record\",2,\"/Record\"\r\n",
         "record did not contain correct amount of fields.", 4},
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"/Fields\"\r\n\"Table\",\"Tenant\",\"/"
         "Table\"\r\n"
         "\"Record\",1,\"/Record\"\r\n",
         "record did not contain correct amount of fields.", 4}, // fields belong to their own table
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\"\r\n", "expected /Fields not present.",
         2},
        {"\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"/Fields\"\r\n\"Record\",1\r\n",
         "expected /Record not present.", 3},
    };
    exec("CREATE VIEW SampleView AS SELECT * FROM Sample");
    exec("INSERT INTO Sample (Id) VALUES (500)");
    for (const Case& c : cases) {
        const ImportReport r = import(write(c.file), false, true);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error) << c.file.toStdString();
        EXPECT_EQ(r.position, c.line) << c.file.toStdString();
        EXPECT_EQ(m_status,
                  QStringLiteral("Status: An error occured with the import file at line %1").arg(c.line));
        EXPECT_EQ(rows("SELECT Id FROM Sample"), QStringList({"500"})) << "nothing is loaded";
    }
    EXPECT_TRUE(m_shown.empty()) << "quiet runs show no message";
}

TEST_F(TextExportTest, AnErrorIsShownUnlessQuietAndAMissingFileIsAnError)
{
    EXPECT_FALSE(db_ImportFile(path("missing.csv"), m_feedback, true, false, false));
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0].title, "Import Error");
    EXPECT_EQ(m_shown[0].text,
              "An error occured while reading the import file, input file could not be found.");
    EXPECT_EQ(m_status, "Status: An error occured with the import file at line 0");
    EXPECT_FALSE(db_ImportFile(QString(), m_feedback, false, false, true));
    EXPECT_EQ(m_shown.size(), 1);
}

TEST_F(TextExportTest, ATestRunReportsItsTotalsAndChangesNothing)
{
    const QString file =
        write("\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"/Fields\"\r\n"
              "\"Record\",1,\"one\",\"/Record\"\r\n42\r\n\"Record\",2,\"two\",\"/Record\"\r\n");
    const ImportReport r = import(file, true, true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(m_status, "Status: Import test succeeded ...\r\nTotal Tables  = 1\r\nTotal Records  = 2\r\n"
                        "Invalid lines  = 1\r\n");
    EXPECT_TRUE(rows("SELECT Id FROM Sample").isEmpty());

    // The import skips the stray item.
    EXPECT_TRUE(import(file, false, false).ok);
    EXPECT_EQ(rows("SELECT Id, T FROM Sample ORDER BY Id"), QStringList({"1|one", "2|two"}));
}

TEST_F(TextExportTest, TagsAndNamesReadWithoutRegardToCaseAndLinesBreakFreely)
{
    // Any separator may be a comma or a line end; blank lines and blanks around items are passed over.
    const QString file =
        write("\"TABLE\",\"sample\",\"/table\",\"fields\"\r\n\"id\",\"t\"\n\"/FIELDS\"\r\n"
              "\"record\"\r\n3,  \"three\" ,\"/record\",\"Record\"\r\n 4 ,\"four\"\r\n\r\n\"/Record\"");
    const ImportReport r = import(file, false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows("SELECT Id, T FROM Sample ORDER BY Id"), QStringList({"3|three", "4|four"}));
}

TEST_F(TextExportTest, TheConfigurationRowIsReplacedNeverDoubled)
{
    exec("UPDATE Configuration SET CompanyName = 'Old Co'");
    NoticeRecorder receiver;
    const QString file =
        write("\"Table\",\"Configuration\",\"/Table\"\r\n\"Fields\",\"CompanyName\",\"NextId\","
              "\"/Fields\"\r\n\"Record\",\"New Co\",5000,\"/Record\"\r\n");
    const ImportReport r = import(file, false, false);
    UnregisterReceiver(&receiver);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows("SELECT CompanyName, NextId FROM Configuration"), QStringList({"New Co|5000"}));
    EXPECT_EQ(receiver.types(), QList<int>({24}));
}

// A file may name a table in more than one block (two exports joined into one file): replacing
// the table empties it once, before its first block, and keeps the rows of every block.
TEST_F(TextExportTest, ATableNamedInTwoBlocksKeepsTheRowsOfBoth)
{
    exec("INSERT INTO Sample (Id, T) VALUES (9, 'old')");
    const QByteArray block = "\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"/Fields\"\r\n";
    const QString file = write(block + "\"Record\",1,\"first\",\"/Record\"\r\n" + block +
                               "\"Record\",2,\"second\",\"/Record\"\r\n");
    const ImportReport r = import(file, false, true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.loaded, 2);
    EXPECT_EQ(rows("SELECT Id, T FROM Sample ORDER BY Id"), QStringList({"1|first", "2|second"}));
}

// The one Configuration row holds the company and the id counter: it is replaced only by a record
// the database takes, and a file that would load two of them is refused before anything is written.
TEST_F(TextExportTest, TheConfigurationRowIsReplacedOnlyByOneAcceptedRecord)
{
    exec("UPDATE Configuration SET CompanyName = 'Old Co', NextId = 7000");
    const QByteArray config =
        "\"Table\",\"Configuration\",\"/Table\"\r\n\"Fields\",\"CompanyName\",\"NextId\",\"/Fields\"\r\n";
    const QByteArray sample = "\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"/Fields\"\r\n"
                              "\"Record\",1,\"/Record\"\r\n";
    struct Case {
        const char* what;
        QByteArray file;
        bool refusedWhole;
    };
    const Case cases[] = {
        {"a company name too long for its field",
         config + "\"Record\",\"" + QByteArray(300, 'x') + "\",5000,\"/Record\"\r\n" + sample, false},
        {"a formatted number", config + "\"Record\",\"New Co\",\"14,195,146\",\"/Record\"\r\n" + sample, false},
        {"two records in one block",
         config + "\"Record\",\"A Co\",1,\"/Record\"\r\n\"Record\",\"B Co\",2,\"/Record\"\r\n" + sample, true},
        {"two Configuration blocks",
         config + "\"Record\",\"A Co\",1,\"/Record\"\r\n" + sample + config + "\"Record\",\"B Co\",2,\"/Record\"\r\n",
         true},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM Sample");
        for (const bool overwrite : {false, true}) {
            const ImportReport r = import(write(c.file), false, overwrite);
            EXPECT_EQ(rows("SELECT CompanyName, NextId FROM Configuration"), QStringList({"Old Co|7000"}))
                << c.what << (overwrite ? " (overwrite)" : "");
            if (c.refusedWhole) {
                EXPECT_FALSE(r.ok) << c.what;
                EXPECT_TRUE(r.error.contains("one configuration record")) << r.error.toStdString();
                EXPECT_EQ(rows("SELECT Id FROM Sample"), QStringList()) << "nothing written: " << c.what;
            } else {
                EXPECT_TRUE(r.ok) << c.what << ": " << r.error.toStdString();
                EXPECT_EQ(r.refused, 1) << c.what;
                EXPECT_EQ(rows("SELECT Id FROM Sample"), QStringList({"1"})) << c.what;
            }
        }
    }
}

// Replacing tables empties them first, so a record they would refuse is gone for good: the user
// is told which and asked before anything is written, never inside the import's transaction.
TEST_F(TextExportTest, AnOverwriteThatWouldDropRefusedRecordsAsksFirst)
{
    exec("INSERT INTO Sample (Id, T) VALUES (9, 'kept')");
    const QString file =
        write("\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"/Fields\"\r\n"
              "\"Record\",1,\"fine\",\"/Record\"\r\n"
              "\"Record\",2,\"this text is longer than twenty\",\"/Record\"\r\n");
    bool askedInsideTransaction = false;
    m_prompts.onPrompt = [&](const PromptRequest&) { askedInsideTransaction |= db_InTransaction(); };
    m_prompts.answers = {PromptAnswer::No};
    ImportReport r = import(file, false, true, false);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_TRUE(m_shown[0].text.startsWith("1 of the 2 records of the import file would be refused"))
        << m_shown[0].text.toStdString();
    EXPECT_TRUE(m_shown[0].text.contains("Line ")) << "names the record";
    EXPECT_EQ(rows("SELECT Id, T FROM Sample"), QStringList({"9|kept"})) << "No changes nothing";

    m_prompts.clear();
    m_prompts.answers = {PromptAnswer::Yes};
    m_prompts.onPrompt = [&](const PromptRequest&) { askedInsideTransaction |= db_InTransaction(); };
    r = import(file, false, true, false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(rows("SELECT Id, T FROM Sample"), QStringList({"1|fine"}));
    EXPECT_FALSE(askedInsideTransaction);
}

// Without the Configuration row no record can get an id: replacing tables never leaves it gone.
TEST_F(TextExportTest, ReplacingTablesKeepsTheConfigurationRowWhenTheFileBringsNone)
{
    exec("UPDATE Configuration SET CompanyName = 'Old Co'");
    const QString file = write("\"Table\",\"Configuration\",\"/Table\"\r\n\"Fields\",\"CompanyName\",\"/Fields\"\r\n"
                               "\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"/Fields\"\r\n"
                               "\"Record\",1,\"/Record\"\r\n");
    const ImportReport r = import(file, false, true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(rows("SELECT CompanyName FROM Configuration"), QStringList({"Old Co"}));
    EXPECT_EQ(rows("SELECT Id FROM Sample"), QStringList({"1"}));
}

TEST_F(TextExportTest, RefusedRecordsAreSkippedCountedAndReported)
{
    exec("CREATE TRIGGER NoSeven BEFORE INSERT ON Sample WHEN NEW.Id = 7 BEGIN SELECT RAISE(ABORT, 'no "
         "sevens'); END");
    const QString file =
        write("\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"C\",\"/Fields\"\r\n"
              "\"Record\",1,\"fine\",1.5,\"/Record\"\r\n"
              "\"Record\",2,\"this text is longer than twenty\",2,\"/Record\"\r\n"
              "\"Record\",3,\"no amount\",\"twelve\",\"/Record\"\r\n"
              "\"Record\",7,\"refused\",7,\"/Record\"\r\n"
              "\"Record\",4,\"fine too\",4.25,\"/Record\"\r\n");
    EXPECT_FALSE(db_ImportFile(file, m_feedback, false, false, false));
    EXPECT_EQ(rows("SELECT Id, T, C FROM Sample ORDER BY Id"),
              QStringList({"1|fine|1.5", "4|fine too|4.25"}));
    EXPECT_TRUE(m_status.startsWith("Status: Import completed with refused records.\r\n"
                                    "Total Tables  = 1\r\nTotal Records  = 5\r\n"
                                    "Records loaded  = 2\r\nRecords refused  = 3\r\n"))
        << m_status.toStdString();
    EXPECT_TRUE(m_status.contains("Line 4 (Sample)")) << m_status.toStdString();
    EXPECT_TRUE(m_status.contains("no sevens")) << m_status.toStdString();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0].title, "Import Error");
    EXPECT_TRUE(m_shown[0].text.startsWith("3 of the 5 records of the import file were refused"))
        << m_shown[0].text.toStdString();
    EXPECT_EQ(m_progress.back(), 100);
}

TEST_F(TextExportTest, AnImportThatStopsPartWayLeavesTheDatabaseAsItWas)
{
    exec("INSERT INTO Building (IdBuilding, Address) VALUES (1, '1 Old Road'), (2, '2 Old Road')");
    exec("INSERT INTO Unit (IdUnit, IdBuilding, Unit) VALUES (10, 1, 'A')");
    exec("CREATE TRIGGER KeepUnits BEFORE DELETE ON Unit BEGIN SELECT RAISE(ABORT, 'units stay'); END");
    const QString file =
        write("\"Table\",\"Building\",\"/Table\"\r\n\"Fields\",\"IdBuilding\",\"Address\",\"/Fields\"\r\n"
              "\"Record\",5,\"5 New Street\",\"/Record\"\r\n"
              "\"Table\",\"Unit\",\"/Table\"\r\n\"Fields\",\"IdUnit\",\"Unit\",\"/Fields\"\r\n"
              "\"Record\",50,\"B\",\"/Record\"\r\n");
    const QStringList buildings = rows("SELECT IdBuilding, Address FROM Building ORDER BY IdBuilding");
    const ImportReport r = import(file, false, true, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("units stay")) << r.error.toStdString();
    EXPECT_EQ(r.position, 4);
    EXPECT_EQ(rows("SELECT IdBuilding, Address FROM Building ORDER BY IdBuilding"), buildings);
    EXPECT_EQ(rows("SELECT IdUnit, Unit FROM Unit"), QStringList({"10|A"}));
    EXPECT_TRUE(m_status.startsWith(
        "Status: The import stopped at line 4 and was undone; the database is as it was."))
        << m_status.toStdString();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0].title, "Import Error");
    EXPECT_FALSE(db_InTransaction());
}

TEST_F(TextExportTest, AFileInTheOldCodePageReads)
{
    const QString file = write("\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"T\",\"/Fields\"\r\n"
                               "\"Record\",1,\"caf\xe9 \x80\",\"/Record\"\r\n");
    ASSERT_TRUE(import(file, false, false).ok);
    EXPECT_EQ(rows("SELECT T FROM Sample"), QStringList({QString::fromUtf8("café €")}));
}

TEST_F(TextExportTest, TheSchemaTotalsCountUserTablesOnly)
{
    exec("CREATE VIEW SampleView AS SELECT * FROM Sample");
    exec("INSERT INTO Sample (Id) VALUES (1), (2), (3)");
    int tables = -1, fields = -1, records = -1;
    QStringList names;
    db_GetSchema(tables, fields, records, &names);
    EXPECT_EQ(names, db_UserTables());
    EXPECT_EQ(tables, names.size());
    EXPECT_TRUE(names.contains("Sample"));
    EXPECT_FALSE(names.contains("SampleView"));
    int expectFields = 0, expectRecords = 0;
    for (const QString& t : names) {
        expectFields += db_TableFieldNames(t).size();
        expectRecords += db_RecordCount(t);
    }
    EXPECT_EQ(fields, expectFields);
    EXPECT_EQ(records, expectRecords);
    EXPECT_EQ(db_TableFieldNames("sample"), QStringList({"Id", "T", "M", "B", "C", "F", "D"}));
    EXPECT_TRUE(db_CheckFieldNames("SAMPLE", {"id", "t"}));
    EXPECT_FALSE(db_CheckFieldNames("Sample", {"Id", "Nope"}));
    EXPECT_FALSE(db_CheckFieldNames("SampleView", {"Id"}));
}
} // namespace

namespace {
TEST_F(TextExportTest, SchemaErrorsGoToTheLogAndTheTotalsStayAtZero)
{
    const QString logPath = path("schema.log");
    const int log = LogFileOpen(logPath);
    ASSERT_GT(log, 0);
    db_Close();
    int tables = -1, fields = -1, records = -1;
    QStringList names;
    db_GetSchema(tables, fields, records, &names, log);
    LogFileClose(log);
    EXPECT_EQ(tables, 0);
    EXPECT_EQ(fields, 0);
    EXPECT_EQ(records, 0);
    EXPECT_TRUE(names.isEmpty());
    const QString text = QString::fromUtf8(fileBytes(logPath));
    EXPECT_TRUE(text.startsWith("{*} Error ")) << text.toStdString();
    EXPECT_TRUE(text.contains(" in db_GetSchema: ")) << text.toStdString();
    EXPECT_TRUE(text.contains("{*} Last SQL called: SELECT name FROM sqlite_master")) << text.toStdString();
}
} // namespace

namespace {
// The ids and one text of every row of the tables the overlap tests fill.
const char* const BookTables[][3] = {
    {"Account", "IdAccount", "ShowAs"},
    {"Building", "IdBuilding", "Address"},
    {"Lease", "IdLease", "CAST(IdUnit AS TEXT) || '/' || CAST(IdTenant AS TEXT)"},
    {"Tenant", "IdTenant", "LastName"},
    {"Unit", "IdUnit", "CAST(IdBuilding AS TEXT) || ' ' || Unit"},
};

QStringList bookRows()
{
    QStringList out;
    for (const auto& t : BookTables) {
        auto rs = db_OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(t[1], t[2], t[0]));
        EXPECT_TRUE(rs) << t[0] << ": " << db_LastError().toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << QStringLiteral("%1 %2 %3").arg(t[0], rs->field(0).toString(), rs->field(1).toString());
    }
    return out;
}

// One book's rows from a first id: every table holds ids the other book's tables hold too.
void fillBook(int first, const QString& name)
{
    for (const auto& t : BookTables)
        ASSERT_TRUE(db_Execute(QStringLiteral("DELETE FROM %1").arg(t[0])));
    for (int i = 0; i < 6; ++i) {
        const int building = first + i, unit = first + 6 + i, tenant = first + 12 + i, lease = first + 18 + i,
                  account = first + 24 + i;
        ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, Address) VALUES (?, ?)",
                               {building, name + QString::number(i)}));
        ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit, IdBuilding, Unit) VALUES (?, ?, ?)",
                               {unit, building, QStringLiteral("U%1").arg(i)}));
        ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, ?)",
                               {tenant, name + QString::number(i)}));
        ASSERT_TRUE(db_Execute("INSERT INTO Lease (IdLease, IdUnit, IdTenant) VALUES (?, ?, ?)", {lease, unit, tenant}));
        ASSERT_TRUE(db_Execute("INSERT INTO Account (IdAccount, ShowAs) VALUES (?, ?)",
                               {account, name + QString::number(i)}));
    }
}
} // namespace

// Two books made the same day have ids that overlap: one exported whole and imported with
// overwrite into the other keeps every record of the file, nothing asked and nothing refused, as
// each table is emptied before its records load and so holds no id that remains.
TEST_F(TextExportTest, AnOverwriteImportOfABookWhoseIdsOverlapKeepsEveryRecord)
{
    fillBook(1000, "A");
    exec("UPDATE Configuration SET NextId = 1100");
    ASSERT_TRUE(db_ExportTables(db_UserTables(), path(), m_feedback));
    const QStringList bookA = bookRows();
    // Book B: the same ids shifted, so each of A's ids is held in B by a row of another table.
    for (const int shift : {3, 7, 13, -5}) {
        fillBook(1000 + shift, "B");
        m_prompts.clear();
        const ImportReport tested = import(path(), true, true, false);
        EXPECT_TRUE(tested.ok) << tested.error.toStdString();
        EXPECT_EQ(tested.refused, 0) << shift << ": " << tested.refusals.join('\n').toStdString();
        const ImportReport r = import(path(), false, true, false);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.refused, 0) << shift << ": " << r.refusals.join('\n').toStdString();
        EXPECT_TRUE(m_shown.isEmpty()) << "nothing asked, nothing warned: " << m_shown.value(0).text.toStdString();
        EXPECT_EQ(bookRows(), bookA) << shift;
        // No lease without its unit and tenant, no unit without its building.
        EXPECT_EQ(db_GetResult("SELECT Count(*) FROM Lease WHERE IdUnit NOT IN (SELECT IdUnit FROM Unit) OR "
                               "IdTenant NOT IN (SELECT IdTenant FROM Tenant)")
                      .toInt(),
                  0);
        EXPECT_EQ(db_GetResult("SELECT Count(*) FROM Unit WHERE IdBuilding NOT IN (SELECT IdBuilding FROM Building)")
                      .toInt(),
                  0);
    }
}

// The rule, plainly: a record of the file is refused when its id is no whole number from 1 to
// 2147483647, or when a row that remains after the import holds it (a row of a table the import
// does not empty, or a record of the file taken before it). The check pass finds exactly the
// refusals the load makes. Random books and files (fixed seeds) against that rule.
TEST_F(TextExportTest, RandomImportsRefuseExactlyTheIdsRowsThatRemainHold)
{
    const QStringList tables{"Account", "Building", "Tenant", "Unit"};
    const QStringList keys{"IdAccount", "IdBuilding", "IdTenant", "IdUnit"};
    const QStringList odd{"0", "-3", "2147483648", "4294967301", "7.5", "\"\""};
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        // The book: ids 1..30, each held by at most one row of one table.
        QList<QSet<int>> held(tables.size());
        for (const QString& t : tables)
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (int id = 1; id <= 30; ++id) {
            if (random.bounded(3) == 0)
                continue;
            const int t = random.bounded(int(tables.size()));
            held[t].insert(id);
            exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tables[t], keys[t]), {id});
        }
        // The file: some tables in a random order, each with records of random ids.
        QList<int> order{0, 1, 2, 3};
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        order = order.mid(0, 1 + random.bounded(4));
        QByteArray file;
        struct Record {
            int table;
            QString id;
        };
        QList<Record> records;
        for (const int t : order) {
            file += "\"Table\",\"" + tables[t].toUtf8() + "\",\"/Table\"\r\n\"Fields\",\"" + keys[t].toUtf8() +
                    "\",\"/Fields\"\r\n";
            for (int n = random.bounded(8); n > 0; --n) {
                const QString id = random.bounded(8) == 0 ? odd[random.bounded(int(odd.size()))]
                                                          : QString::number(1 + random.bounded(40));
                records.append({t, id});
                file += "\"Record\"," + id.toUtf8() + ",\"/Record\"\r\n";
            }
        }
        const QString name = write(file);
        for (const bool overwrite : {false, true}) {
            // The model: what remains, then the records in file order.
            QList<QSet<int>> expected = held;
            if (overwrite) {
                for (const int t : order)
                    expected[t].clear();
            }
            int refused = 0;
            for (const Record& r : records) {
                bool whole = false;
                const qint64 id = r.id.toLongLong(&whole);
                bool used = false;
                for (const QSet<int>& ids : std::as_const(expected))
                    used = used || ids.contains(int(id));
                if (!whole || id < 1 || id > LargestRecordId || used)
                    ++refused;
                else
                    expected[r.table].insert(int(id));
            }
            const std::string label = "seed " + std::to_string(seed) + (overwrite ? " overwrite" : "");
            const ImportReport tested = import(name, true, overwrite);
            ASSERT_TRUE(tested.ok) << label << ": " << tested.error.toStdString();
            EXPECT_EQ(tested.refused, refused) << label;
            const ImportReport r = import(name, false, overwrite);
            ASSERT_TRUE(r.ok) << label << ": " << r.error.toStdString();
            EXPECT_EQ(r.refused, refused) << label << ": " << r.refusals.join('\n').toStdString();
            for (int t = 0; t < tables.size(); ++t) {
                QStringList want;
                QList<int> ids(expected[t].begin(), expected[t].end());
                std::sort(ids.begin(), ids.end());
                for (const int id : ids)
                    want << QString::number(id);
                EXPECT_EQ(rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(keys[t], tables[t])), want)
                    << label << " " << tables[t].toStdString();
            }
            // Put the book back for the other way of importing.
            for (int t = 0; t < tables.size(); ++t) {
                exec(QStringLiteral("DELETE FROM %1").arg(tables[t]));
                for (const int id : std::as_const(held[t]))
                    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(tables[t], keys[t]), {id});
            }
        }
    }
}

// Keys are 32-bit and 0 means no record: an id outside 1..2147483647 or not whole is refused and
// listed, a NextId past the ids is not taken, and the book still takes new records afterwards.
TEST_F(TextExportTest, IdsOutsideTheRangeOfRecordIdsAreRefusedAndNewRecordsStillGetIds)
{
    const char* const badIds[] = {"0", "-5", "\"\"", "2000000002.5", "2147483648", "4294967301", "1e300", "abc"};
    for (const char* nextId : {"4294967301", "2147483648", "2000000002.5"}) {
        exec("DELETE FROM Tenant");
        exec("UPDATE Configuration SET NextId = 5000");
        QByteArray file = QByteArray("\"Table\",\"Configuration\",\"/Table\"\r\n\"Fields\",\"NextId\",\"/Fields\"\r\n"
                                     "\"Record\",") +
                          nextId + ",\"/Record\"\r\n\"Table\",\"Tenant\",\"/Table\"\r\n"
                                   "\"Fields\",\"IdTenant\",\"LastName\",\"/Fields\"\r\n";
        for (const char* id : badIds)
            file += QByteArray("\"Record\",") + id + ",\"bad\",\"/Record\"\r\n";
        file += "\"Record\",4000,\"good\",\"/Record\"\r\n";
        const QString name = write(file);
        for (const bool testOnly : {true, false}) {
            const ImportReport r = import(name, testOnly, false);
            ASSERT_TRUE(r.ok) << nextId << ": " << r.error.toStdString();
            EXPECT_EQ(r.refused, int(std::size(badIds))) << nextId;
            ASSERT_EQ(r.refusals.size(), int(std::size(badIds))) << nextId;
            for (int i = 0; i < r.refusals.size(); ++i)
                EXPECT_TRUE(r.refusals[i].contains("is not a whole number from 1 to 2147483647"))
                    << r.refusals[i].toStdString();
        }
        EXPECT_EQ(rows("SELECT IdTenant, LastName FROM Tenant ORDER BY IdTenant"), QStringList({"4000|good"}))
            << nextId;
        EXPECT_EQ(db_GetResult("SELECT NextId FROM Configuration").toInt64(), 5000) << "the counter stays: " << nextId;
        EXPECT_EQ(db_NextId(), 5000) << nextId;
    }
    // The ends of the range are ids like any other.
    const ImportReport ends = import(write("\"Table\",\"Tenant\",\"/Table\"\r\n\"Fields\",\"IdTenant\",\"/Fields\"\r\n"
                                           "\"Record\",1,\"/Record\"\r\n\"Record\",2147483647,\"/Record\"\r\n"),
                                     true, true);
    EXPECT_TRUE(ends.ok) << ends.error.toStdString();
    EXPECT_EQ(ends.refused, 0) << ends.refusals.join('\n').toStdString();
}

// A file that reads as nothing is no successful import: a UTF-16 file and one that holds text but
// no table are refused with their reasons and change nothing; an empty file (an export of tables
// without rows) still imports as no tables.
TEST_F(TextExportTest, AFileWithoutATableIsRefusedButAnEmptyFileImportsAsNoTables)
{
    exec("INSERT INTO Sample (Id, T) VALUES (9, 'kept')");
    const QByteArray table = "\"Table\",\"Sample\",\"/Table\"\r\n\"Fields\",\"Id\",\"/Fields\"\r\n\"Record\",1,\"/Record\"\r\n";
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (const char c : table) {
        utf16le += QByteArray(1, c) + QByteArray(1, '\0');
        utf16be += QByteArray(1, '\0') + QByteArray(1, c);
    }
    const struct {
        const char* what;
        QByteArray file;
        const char* error; // nullptr: imports as no tables
    } cases[] = {
        {"UTF-16, low byte first", utf16le, "the file is UTF-16 text"},
        {"UTF-16, high byte first", utf16be, "the file is UTF-16 text"},
        {"a text without tables", "Name,Rent\r\nAmes,950\r\n", "the file holds no table in the form of an export file"},
        {"a record without its table", "\"Record\",1,\"/Record\"\r\n", "a record was specified before valid table name."},
        {"an empty file", "", nullptr},
        {"blank lines", "\r\n\r\n  \r\n", nullptr},
        {"a byte-order mark only", "\xEF\xBB\xBF", nullptr},
    };
    for (const auto& c : cases) {
        for (const bool overwrite : {false, true}) {
            m_prompts.clear();
            const ImportReport r = import(write(c.file), false, overwrite, false);
            EXPECT_EQ(rows("SELECT Id, T FROM Sample"), QStringList({"9|kept"})) << c.what;
            if (!c.error) {
                EXPECT_TRUE(r.ok) << c.what << ": " << r.error.toStdString();
                EXPECT_EQ(r.tables, 0) << c.what;
                EXPECT_TRUE(m_status.contains("Import completed.")) << c.what;
                continue;
            }
            EXPECT_FALSE(r.ok) << c.what;
            EXPECT_TRUE(r.error.startsWith(c.error)) << c.what << ": " << r.error.toStdString();
            ASSERT_EQ(m_shown.size(), 1) << c.what;
            EXPECT_EQ(m_shown[0].title, "Import Error");
            EXPECT_TRUE(m_shown[0].text.contains(c.error)) << c.what;
            EXPECT_FALSE(m_status.contains("Import completed")) << c.what;
        }
    }
}

// A table whose records have ids takes each record's id from its key field, once: a Fields block
// that names a field twice would store the last value, not the one checked (an id another record
// holds, or 0), and is refused; a record that leaves the key out would be stored without an id,
// and is refused and listed.
TEST_F(TextExportTest, ARecordGivesItsIdOnceAndAlways)
{
    exec("DELETE FROM Tenant");
    exec("INSERT INTO Account (IdAccount, ShowAs) VALUES (3, 'Bank')");
    const QByteArray tenant = "\"Table\",\"Tenant\",\"/Table\"\r\n";
    const struct {
        QByteArray file;
        const char* error;   // nullptr: the import goes on
        const char* refusal; // the one refused record's reason
    } cases[] = {
        {tenant + "\"Fields\",\"IdTenant\",\"LastName\",\"IdTenant\",\"/Fields\"\r\n\"Record\",50,\"a\",3,\"/Record\"\r\n",
         "the field IdTenant is named twice.", nullptr},
        {tenant + "\"Fields\",\"IdTenant\",\"LastName\",\"idtenant\",\"/Fields\"\r\n\"Record\",51,\"b\",0,\"/Record\"\r\n",
         "the field idtenant is named twice.", nullptr},
        {tenant + "\"Fields\",\"LastName\",\"/Fields\"\r\n\"Record\",\"no id\",\"/Record\"\r\n", nullptr,
         "Line 3 (Tenant): the record gives no id (the field IdTenant is not among the fields)"},
    };
    const QStringList accounts = rows("SELECT IdAccount, ShowAs FROM Account ORDER BY IdAccount");
    for (const auto& c : cases) {
        for (const bool overwrite : {false, true}) {
            for (const bool testOnly : {true, false}) {
                const std::string label = c.file.toStdString() + (overwrite ? " overwrite" : "");
                const ImportReport r = import(write(c.file), testOnly, overwrite);
                EXPECT_EQ(r.ok, c.error == nullptr) << label;
                EXPECT_EQ(r.error, QString::fromLatin1(c.error)) << label;
                EXPECT_EQ(r.refused, c.refusal ? 1 : 0) << label;
                if (c.refusal) {
                    EXPECT_EQ(r.refusals, QStringList({c.refusal})) << label;
                }
                EXPECT_EQ(rows("SELECT IdTenant, LastName FROM Tenant"), QStringList()) << label;
                EXPECT_EQ(rows("SELECT IdAccount, ShowAs FROM Account ORDER BY IdAccount"), accounts) << label;
            }
        }
    }
}
