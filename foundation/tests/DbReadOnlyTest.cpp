// The read-only open for statements from outside the program: only a statement that reads runs,
// and nothing a refused one names is touched.
#include "DbTestFixture.h"
#include "TestRows.h"

#include "Transaction.h"

#include <QFile>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {
class DbReadOnly : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({"INSERT INTO Tenant (IdTenant, LastName, Kids) VALUES (1, 'Ames', 2)",
              "INSERT INTO Tenant (IdTenant, LastName, Kids) VALUES (2, 'Byrd', 0)",
              "INSERT INTO Account (IdAccount, ShowAs) VALUES (3, 'Bank')", "PRAGMA user_version = 4"});
    }
    // The connection's settings a statement could change without touching a row.
    static QStringList settings()
    {
        QStringList out;
        for (const char* sql : {"SELECT user_version FROM pragma_user_version",
                                "SELECT foreign_keys FROM pragma_foreign_keys",
                                "SELECT journal_mode FROM pragma_journal_mode",
                                "SELECT Count(*) FROM pragma_database_list"})
            out << db_GetResult(sql).toString();
        out << QString::number(sqlite3_get_autocommit(DbConnection().handle()));
        return out;
    }
};
} // namespace

TEST_F(DbReadOnly, StatementsThatWouldChangeAnythingAreRefusedBeforeTheyRun)
{
    const QString copy = QDir(m_dir.path()).filePath("copy.mdb");
    const QString other = QDir(m_dir.path()).filePath("other.mdb");
    const QStringList statements = {
        "DELETE FROM Tenant",
        "delete from tenant",
        "DELETE * FROM Tenant",
        "/* a note */ DELETE FROM Tenant",
        "-- a note\nDELETE FROM Tenant",
        "WITH x AS (SELECT 1) DELETE FROM Tenant",
        "WITH RECURSIVE c(n) AS (SELECT 10) INSERT INTO Tenant (IdTenant) SELECT n FROM c",
        "UPDATE Tenant SET Kids = 9",
        "UPDATE Tenant SET Kids = 9 RETURNING IdTenant",
        "INSERT INTO Tenant (IdTenant) VALUES (99)",
        "REPLACE INTO Account (IdAccount, ShowAs) VALUES (3, 'Other')",
        "VACUUM INTO " + db_Quote(copy),
        "VACUUM",
        "ATTACH DATABASE " + db_Quote(other) + " AS other",
        "DETACH DATABASE main",
        "PRAGMA user_version = 7",
        "PRAGMA foreign_keys = ON",
        "PRAGMA journal_mode = OFF",
        "PRAGMA table_info(Tenant)",
        "BEGIN",
        "COMMIT",
        "SAVEPOINT s",
        "CREATE TABLE Stolen (a)",
        "CREATE TEMP TABLE Stolen (a)",
        "DROP TABLE Tenant",
        "ALTER TABLE Tenant RENAME TO Gone",
        "CREATE INDEX Tenant_Kids ON Tenant (Kids)",
        "ANALYZE",
        "REINDEX",
        "EXPLAIN DELETE FROM Tenant",
    };
    const QStringList rowsBefore = EveryRowText();
    const QStringList settingsBefore = settings();
    for (const QString& sql : statements) {
        const QString rewritten = db_RewriteUserSql(sql);
        EXPECT_FALSE(db_StatementReads(rewritten)) << sql.toStdString();
        EXPECT_TRUE(db_LastStatementRefused()) << sql.toStdString();
        RecordsetPtr rs;
        EXPECT_EQ(db_OpenReadOnly(rs, rewritten), -1) << sql.toStdString();
        EXPECT_FALSE(rs) << sql.toStdString();
        EXPECT_TRUE(db_LastStatementRefused()) << sql.toStdString();
        EXPECT_TRUE(db_LastError().contains("would change the database")) << sql.toStdString();
        EXPECT_EQ(EveryRowText(), rowsBefore) << sql.toStdString();
        EXPECT_EQ(settings(), settingsBefore) << sql.toStdString();
    }
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(DbReadOnly, StatementsThatReadRunAndTheirRowsCannotBeWrittenBack)
{
    const struct {
        const char* sql;
        int rows;
    } cases[] = {
        {"SELECT * FROM Tenant ORDER BY IdTenant", 2},
        {"select LastName from Tenant where Kids > 0", 1},
        {"/* the tenants */ SELECT * FROM Tenant", 2},
        {"WITH t AS (SELECT IdTenant FROM Tenant) SELECT * FROM t", 2},
        {"WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5) SELECT n FROM c", 5},
        {"VALUES (1), (2), (3)", 3},
        {"SELECT name FROM pragma_table_info('Tenant')", 9},
        {"SELECT * FROM Tenant WHERE DateActive = #01/02/2024#", -1}, // no such column: an error, no refusal
    };
    const QStringList before = EveryRowText();
    for (const auto& c : cases) {
        const QString sql = db_RewriteUserSql(c.sql);
        RecordsetPtr rs;
        EXPECT_EQ(db_OpenReadOnly(rs, sql), c.rows) << c.sql << ": " << db_LastError().toStdString();
        EXPECT_FALSE(db_LastStatementRefused()) << c.sql;
        EXPECT_EQ(db_StatementReads(sql), c.rows >= 0) << c.sql;
    }
    RecordsetPtr rs = db_OpenReadOnly("SELECT * FROM Tenant WHERE IdTenant = 1");
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsUpdatable());
    EXPECT_FALSE(rs->setField("Kids", 7));
    EXPECT_FALSE(rs->AddNew());
    EXPECT_FALSE(rs->Delete());
    EXPECT_TRUE(rs->Requery());
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(EveryRowText(), before);
    // The ordinary open is as it was: the program's own statements still write.
    EXPECT_TRUE(db_OpenRecordset("UPDATE Tenant SET Kids = 3 WHERE IdTenant = 2 RETURNING Kids"));
    EXPECT_EQ(db_GetResult("SELECT Kids FROM Tenant WHERE IdTenant = 2").toInt(), 3);
}

// Statements that read by their form and by SQLite's own test can still reach a change: a pragma
// function that analyses the tables it finds used (and writes its statistics table), a function
// that puts a tokenizer at any address into the connection. Neither may change anything, and a
// tail after the first statement never runs, whatever hides the separator.
TEST_F(DbReadOnly, ReadingStatementsThatWouldStillChangeSomethingChangeNothing)
{
    // The analysis looks only at tables used through an index since the connection opened.
    exec({"CREATE INDEX Tenant_LastName ON Tenant (LastName)"});
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, ?)", {100 + i, QString::number(i)}));
    db_GetResult("SELECT IdTenant FROM Tenant WHERE LastName = '5'");
    const QString tokenizer = db_GetResult("SELECT hex(fts3_tokenizer('simple')) AS Result").toString();
    const QString copy = QDir(m_dir.path()).filePath("copy.mdb");
    const struct {
        QString sql;
        bool refused; // else it fails for another reason
    } cases[] = {
        {"SELECT * FROM pragma_optimize", true},
        {"select * from PRAGMA_OPTIMIZE(0xfffe)", true},
        {"SELECT fts3_tokenizer('simple', fts3_tokenizer('porter'))", false},
        {"SELECT load_extension('libsqlite3-does-not-exist')", false},
        {"SELECT 1; DELETE FROM Tenant", false},
        {"SELECT 1;DELETE FROM Tenant;", false},
        {"SELECT 1 -- the tail\n; DELETE FROM Tenant", false},
        {"SELECT 1 /* ; */ ; VACUUM INTO " + db_Quote(copy), false},
        {"VALUES (1); DELETE FROM Tenant", false},
        {"WITH t AS (SELECT 1) SELECT * FROM t; DROP TABLE Tenant", false},
        {"\n\n \t DELETE FROM Tenant", true},
        {"/* SELECT */ DELETE FROM Tenant", true},
        {"-- SELECT\nDELETE FROM Tenant", true},
        {"SELECT * INTO Stolen FROM Tenant", false},
    };
    const QStringList rowsBefore = EveryRowText();
    const QStringList settingsBefore = settings();
    for (const auto& c : cases) {
        const QString sql = db_RewriteUserSql(c.sql);
        RecordsetPtr rs;
        EXPECT_EQ(db_OpenReadOnly(rs, sql), -1) << c.sql.toStdString();
        EXPECT_EQ(db_LastStatementRefused(), c.refused) << c.sql.toStdString() << ": " << db_LastError().toStdString();
        EXPECT_EQ(EveryRowText(), rowsBefore) << c.sql.toStdString();
        EXPECT_EQ(settings(), settingsBefore) << c.sql.toStdString();
        EXPECT_EQ(db_GetResult("SELECT hex(fts3_tokenizer('simple')) AS Result").toString(), tokenizer)
            << c.sql.toStdString();
    }
    EXPECT_FALSE(QFile::exists(copy));
    // The connection writes again once the statement is done.
    EXPECT_TRUE(db_Execute("UPDATE Tenant SET Kids = 5 WHERE IdTenant = 1"));
    RecordsetPtr rs;
    EXPECT_EQ(db_OpenReadOnly(rs, "SELECT Kids FROM Tenant WHERE IdTenant = 1"), 1);
    EXPECT_TRUE(db_Execute("UPDATE Tenant SET Kids = 6 WHERE IdTenant = 1"));
}

// The rule, plainly: read-only opens change nothing and leave the program's own writes as they
// were, whatever they were given and whether or not a transaction is open. Random sequences
// (fixed seeds) of read-only opens of every kind, writes of the program's own and transactions
// committed or rolled back, against a model of the one value the writes change.
TEST_F(DbReadOnly, RandomSequencesOfReadOnlyOpensAndWritesKeepTheWritesOnly)
{
    exec({"CREATE INDEX Tenant_LastName ON Tenant (LastName)"});
    const char* const outside[] = {
        "SELECT * FROM Tenant",                 // reads
        "SELECT Kids FROM Tenant WHERE LastName = 'Ames'",
        "DELETE FROM Tenant",                   // refused by its form
        "SELECT * FROM pragma_optimize",        // refused when it steps
        "SELECT 1; UPDATE Tenant SET Kids = 0", // a tail
        "SELECT * FROM NoSuchTable",            // an error
        "PRAGMA query_only = 0",
    };
    for (quint32 seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        int kids = 2; // Ames's, as the program's writes leave it
        exec({"UPDATE Tenant SET Kids = 2 WHERE IdTenant = 1"});
        std::unique_ptr<Transaction> open;
        int kept = kids; // the value before the open transaction
        for (int step = 0; step < 40; ++step) {
            const std::string label = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            switch (random() % 4) {
            case 0:
            case 1: {
                RecordsetPtr rs;
                db_OpenReadOnly(rs, outside[random() % std::size(outside)]);
                break;
            }
            case 2:
                ++kids;
                EXPECT_TRUE(db_Execute("UPDATE Tenant SET Kids = ? WHERE IdTenant = 1", {kids}))
                    << label << ": " << db_LastError().toStdString();
                break;
            default:
                if (!open) {
                    open = std::make_unique<Transaction>();
                    kept = kids;
                } else {
                    if (random() % 2 == 0) {
                        EXPECT_TRUE(open->commit()) << label;
                    } else {
                        open->rollback();
                        kids = kept;
                    }
                    open.reset();
                }
            }
            EXPECT_EQ(db_GetResult("SELECT Kids FROM Tenant WHERE IdTenant = 1").toInt(), kids) << label;
        }
        if (open) {
            EXPECT_TRUE(open->commit());
        }
        EXPECT_EQ(db_GetResult("SELECT query_only FROM pragma_query_only").toInt(), 0) << seed;
        EXPECT_EQ(db_RecordCount("Tenant"), 2) << seed;
        EXPECT_EQ(db_GetResult("SELECT Count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt(), 0) << seed;
    }
}
