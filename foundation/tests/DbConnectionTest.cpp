#include "Batch.h"
#include "DbTestFixture.h"

#include "Clock.h"
#include "Globals.h"
#include "LogFile.h"
#include "Transaction.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {
class DbConnectionTest : public DbTest {};

int fileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST_F(DbConnectionTest, OpensOnlyAnExistingDatabase)
{
    db_Close();
    QString missing = QDir(m_dir.path()).filePath("Other.mdb");
    EXPECT_FALSE(db_Open(missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(db_LastError().contains("does not exist"));

    const QString junk = QDir(m_dir.path()).filePath("junk.mdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QString path = junk;
    EXPECT_FALSE(db_Open(path));
    EXPECT_FALSE(DbConnection().isOpen());
    EXPECT_FALSE(db_LastError().isEmpty());

    // An empty path opens the global database file and hands it back.
    const QString saved = DbFile;
    DbFile = m_path;
    QString empty;
    EXPECT_TRUE(db_Open(empty));
    EXPECT_EQ(empty, m_path);
    DbFile = saved;
    EXPECT_TRUE(db_Close());
    EXPECT_TRUE(db_Close()); // closing a closed connection is no error
}

TEST_F(DbConnectionTest, WritesTheOpeningLinesToAnOpenMaintenanceLog)
{
    db_Close();
    const QString logPath = QDir(m_dir.path()).filePath("Cordexin.log");
    LogFileNo = LogFileOpen(logPath);
    ASSERT_NE(LogFileNo, 0);
    QString bad = QDir(m_dir.path()).filePath("none.mdb");
    EXPECT_FALSE(db_Open(bad));
    QString good = m_path;
    EXPECT_TRUE(db_Open(good));
    LogFileClose(LogFileNo);
    LogFileNo = 0;
    const QStringList lines = readAll(logPath).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "{ } Opening database at " + bad);
    EXPECT_TRUE(lines[1].startsWith("{*} Error ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(" opening database {")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "{ } Opening database at " + m_path);
}

TEST_F(DbConnectionTest, UsesARollbackJournalAndFullSync)
{
    EXPECT_EQ(db_GetResult("PRAGMA journal_mode").toString(), "delete");
    EXPECT_EQ(db_GetResult("PRAGMA synchronous").toInt(), 2);
    EXPECT_EQ(db_GetResult("PRAGMA foreign_keys").toInt(), 0);
}

TEST_F(DbConnectionTest, HoldsTheInUseLockWhileOpen)
{
    EXPECT_TRUE(QFile::exists(m_path + ".inuse"));
    EXPECT_EQ(fileMode(m_path + ".inuse"), 0600);
    EXPECT_FALSE(DbFileLock::tryExclusive(m_path).isLocked());
    EXPECT_TRUE(DbFileLock::tryShared(m_path).isLocked()); // other programs may open it too
    db_Close();
    {
        DbFileLock replacing = DbFileLock::tryExclusive(m_path);
        ASSERT_TRUE(replacing.isLocked());
        QString path = m_path;
        EXPECT_FALSE(db_Open(path));
        EXPECT_TRUE(db_LastError().contains("another program")) << db_LastError().toStdString();
    }
    QString path = m_path;
    EXPECT_TRUE(db_Open(path));
}

TEST_F(DbConnectionTest, CreatesNewFilesForTheOwnerOnly)
{
    const QString path = QDir(m_dir.path()).filePath("New.mdb");
    Connection c;
    ASSERT_TRUE(c.open(path, Connection::Create | Connection::NoInUseLock));
    ASSERT_TRUE(c.execute("CREATE TABLE T (a INTEGER)"));
    EXPECT_EQ(fileMode(path), 0600);
    EXPECT_FALSE(QFile::exists(path + ".inuse"));
}

TEST_F(DbConnectionTest, IdsStartFromTheMinutesSince2000WhenTheCounterIsNull)
{
    Clock::setNow(QDateTime(QDate(2000, 1, 2), QTime(1, 30)));
    const int first = db_NextId();
    EXPECT_EQ(first, 1440 + 90);
    EXPECT_EQ(db_GetResult("SELECT NextId FROM Configuration").toInt(), first + 1);
    EXPECT_EQ(db_NextId(), first + 1);
    Clock::setNow(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    EXPECT_EQ(db_NextId(), first + 2); // once set, the counter only counts
    Clock::reset();

    // Two programs draw from the same counter without ever getting the same id.
    Connection other;
    ASSERT_TRUE(other.open(m_path));
    EXPECT_EQ(db_NextId(other), first + 3);
    EXPECT_EQ(db_NextId(), first + 4);
    QSet<int> ids;
    std::atomic<int> zeros{0};
    auto draw = [&](Connection& c, QList<int>& out) {
        for (int i = 0; i < 150; ++i) {
            const int id = db_NextId(c);
            if (id == 0)
                ++zeros;
            out << id;
        }
    };
    Connection a, b;
    ASSERT_TRUE(a.open(m_path));
    ASSERT_TRUE(b.open(m_path));
    QList<int> fromA, fromB;
    std::thread ta([&] { draw(a, fromA); });
    std::thread tb([&] { draw(b, fromB); });
    ta.join();
    tb.join();
    EXPECT_EQ(zeros.load(), 0);
    for (int id : fromA + fromB)
        ids.insert(id);
    EXPECT_EQ(ids.size(), 300);
    EXPECT_EQ(db_NextId(), first + 305);
}

TEST_F(DbConnectionTest, NextIdWithoutAConfigurationRowFails)
{
    exec({"DELETE FROM Configuration"});
    EXPECT_EQ(db_NextId(), 0);
    EXPECT_TRUE(db_LastError().contains("Configuration")) << db_LastError().toStdString();
}

// Keys are 32-bit: the last id is given once, and the next request is refused with the reason,
// one by one and from a batch's block alike, never wrapping to a negative id.
TEST_F(DbConnectionTest, NoIdIsGivenPastTheLargest)
{
    exec({"UPDATE Configuration SET NextId = 2147483646"});
    EXPECT_EQ(db_NextId(), 2147483646);
    {
        Batch batch;
        batch.beginRecord();
        EXPECT_EQ(db_NextId(), 2147483647) << "a block that does not fit gives the ids that do";
        EXPECT_EQ(db_NextId(), 0);
        EXPECT_TRUE(db_LastError().contains("2147483648")) << db_LastError().toStdString();
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(db_NextId(), 0);
    EXPECT_TRUE(db_LastError().contains("no record can be added")) << db_LastError().toStdString();
    EXPECT_EQ(db_GetResult("SELECT NextId FROM Configuration").toInt64(), 2147483648LL);
    exec({"UPDATE Configuration SET NextId = 4294967296"});
    EXPECT_EQ(db_NextId(), 0);
}

TEST_F(DbConnectionTest, NestedTransactionsCommitAndRollBackBySavepoint)
{
    {
        Transaction outer;
        ASSERT_TRUE(outer.isActive());
        exec({"INSERT INTO Tenant (IdTenant) VALUES (1)"});
        {
            Transaction inner;
            exec({"INSERT INTO Tenant (IdTenant) VALUES (2)"});
            inner.rollback();
        }
        {
            Transaction inner;
            exec({"INSERT INTO Tenant (IdTenant) VALUES (3)"});
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(db_InTransaction());
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_FALSE(db_InTransaction());
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant ORDER BY IdTenant"), QStringList({"1", "3"}));
    {
        Transaction outer;
        exec({"INSERT INTO Tenant (IdTenant) VALUES (4)"});
        Transaction inner;
        exec({"INSERT INTO Tenant (IdTenant) VALUES (5)"});
        EXPECT_TRUE(inner.commit());
    } // the outer guard leaves without commit: everything goes
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant ORDER BY IdTenant"), QStringList({"1", "3"}));
}

TEST_F(DbConnectionTest, QueuedWorkRunsAfterTheOutermostCommitOnly)
{
    QStringList ran;
    db_AfterCommit([&] { ran << "now"; });
    EXPECT_EQ(ran, QStringList({"now"}));
    ran.clear();
    {
        Transaction outer;
        db_AfterCommit([&] { ran << "a"; });
        {
            Transaction inner;
            db_AfterCommit([&] { ran << "dropped"; });
        }
        {
            Transaction inner;
            db_AfterCommit([&] { throw std::runtime_error("receiver failed"); });
            db_AfterCommit([&] { ran << "b"; });
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(ran.isEmpty());
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(ran, QStringList({"a", "b"}));
    ran.clear();
    {
        Transaction outer;
        db_AfterCommit([&] { ran << "x"; });
        outer.rollback();
    }
    EXPECT_TRUE(ran.isEmpty());
    // Work queued by a hook runs too, outside the finished transaction.
    {
        Transaction tx;
        db_AfterCommit([&] {
            EXPECT_FALSE(db_InTransaction());
            db_AfterCommit([&] { ran << "nested"; });
        });
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(ran, QStringList({"nested"}));
}

TEST_F(DbConnectionTest, ATransactionThatCannotBeginWritesNothing)
{
    Connection other;
    ASSERT_TRUE(other.open(m_path));
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
    DbConnection().setBusyTimeout(50);
    {
        Transaction tx;
        EXPECT_FALSE(db_Execute("INSERT INTO Tenant (IdTenant) VALUES (1)"));
        EXPECT_TRUE(db_LastError().contains("transaction")) << db_LastError().toStdString();
        auto rs = db_OpenForAppend("Tenant");
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->AddNew());
        rs->setField("IdTenant", 2);
        EXPECT_FALSE(rs->Update());
        bool ran = false;
        db_AfterCommit([&] { ran = true; });
        EXPECT_FALSE(tx.commit());
        EXPECT_FALSE(ran);
    }
    ASSERT_TRUE(other.execute("ROLLBACK"));
    DbConnection().setBusyTimeout(5000);
    EXPECT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant) VALUES (3)"));
    EXPECT_EQ(db_RecordCount("Tenant"), 1);
}

// A statement that writes and gives back a value (the id counter) is a write like any other: once
// the other program lets go, it must still not change the file outside the guard that failed.
TEST_F(DbConnectionTest, AGuardThatCannotBeginGivesNoIdAndLeavesTheCounter)
{
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET NextId = 100"));
    Connection other;
    ASSERT_TRUE(other.open(m_path));
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
    DbConnection().setBusyTimeout(50);
    {
        Transaction tx;
        ASSERT_TRUE(other.execute("ROLLBACK"));
        EXPECT_EQ(db_NextId(), 0);
        EXPECT_FALSE(db_LastError().isEmpty());
        EXPECT_EQ(db_GetResult("SELECT NextId FROM Configuration").toInt(), 100); // reading still works
        EXPECT_FALSE(tx.commit());
    }
    DbConnection().setBusyTimeout(5000);
    EXPECT_EQ(db_GetResult("SELECT NextId FROM Configuration").toInt(), 100);
    EXPECT_EQ(db_NextId(), 100);
}

TEST_F(DbConnectionTest, ClosingInsideATransactionRollsBack)
{
    bool ran = false;
    {
        Transaction tx;
        exec({"INSERT INTO Tenant (IdTenant) VALUES (1)"});
        db_AfterCommit([&] { ran = true; });
        db_Close();
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_FALSE(ran);
    QString path = m_path;
    ASSERT_TRUE(db_Open(path));
    EXPECT_EQ(db_RecordCount("Tenant"), 0);
}

TEST_F(DbConnectionTest, OneLineLookups)
{
    exec({"INSERT INTO Lease (IdLease, IdUnit, IdTenant) VALUES (10, 20, 30), (11, 21, NULL)",
          "INSERT INTO Unit (IdUnit, IdBuilding) VALUES (20, 40)",
          "INSERT INTO Mortgage (IdMortgage, IdBuilding) VALUES (50, 40), (51, NULL)",
          "INSERT INTO Transactions (IdTransaction, Class, Flags) VALUES (60, 2, 4), (61, NULL, 1)"});
    int unit = -1, tenant = -1;
    EXPECT_TRUE(db_GetLeaseUnitTenant(10, unit, tenant));
    EXPECT_EQ(unit, 20);
    EXPECT_EQ(tenant, 30);
    EXPECT_FALSE(db_GetLeaseUnitTenant(11, unit, tenant));
    EXPECT_EQ(unit, 21);
    EXPECT_FALSE(db_GetLeaseUnitTenant(99, unit, tenant));
    EXPECT_EQ(unit, 0);

    int cls = -1, flags = -1;
    db_GetTransactionInfo(60, cls, flags);
    EXPECT_EQ(cls, 2);
    EXPECT_EQ(flags, 4);
    db_GetTransactionInfo(61, cls, flags);
    EXPECT_EQ(cls, 0);
    EXPECT_EQ(flags, 1);
    db_GetTransactionInfo(99, cls, flags);
    EXPECT_EQ(cls + flags, 0);

    EXPECT_EQ(db_GetLeaseUnit(10), 20);
    EXPECT_EQ(db_GetLeaseUnit(0), 0);
    EXPECT_EQ(db_GetLeaseUnit(99), 0);
    EXPECT_EQ(db_GetUnitBuilding(20), 40);
    EXPECT_EQ(db_GetMortgageBuilding(50), 40);
    EXPECT_EQ(db_GetMortgageBuilding(51), 0);

    EXPECT_EQ(db_GetDefaultCar(), "");
    exec({"UPDATE Configuration SET DefaultCar = 'Van'"});
    EXPECT_EQ(db_GetDefaultCar(), "Van");
}

TEST_F(DbConnectionTest, RecordsetsLoseNothingWhenTheConnectionCloses)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames')"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant");
    ASSERT_TRUE(rs);
    db_Close();
    EXPECT_EQ(rs->field("LastName").toString(), "Ames"); // the rows were read at open
    ASSERT_TRUE(rs->setField("LastName", "Bell"));
    EXPECT_FALSE(rs->Update());
    EXPECT_TRUE(rs->lastError().contains("not open"));
}

// Rows are written back by rowid, which means nothing in another file, nor in the same file once
// it has been compacted: a recordset read before the database was opened again writes nothing.
TEST_F(DbConnectionTest, ARecordsetReadBeforeTheDatabaseWasOpenedAgainWritesNothing)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames')"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant");
    ASSERT_TRUE(rs);
    const QString other = QDir(m_dir.path()).filePath("Other.mdb");
    ASSERT_TRUE(DbMakeTestDatabase(other));
    db_Close();
    QString path = other;
    ASSERT_TRUE(db_Open(path)) << db_LastError().toStdString();
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (7, 'Cole')"});
    ASSERT_TRUE(rs->setField("LastName", "Bell"));
    EXPECT_FALSE(rs->Update());
    EXPECT_FALSE(rs->lastError().isEmpty());
    EXPECT_FALSE(rs->Delete());
    EXPECT_FALSE(rs->AddNew() && rs->setField("IdTenant", 8) && rs->Update());
    EXPECT_EQ(column("SELECT IdTenant || LastName FROM Tenant"), QStringList({"7Cole"}));
    // Read again, it belongs to the database now open.
    ASSERT_TRUE(rs->Requery());
    ASSERT_TRUE(rs->setField("LastName", "Dunn"));
    EXPECT_TRUE(rs->Update()) << rs->lastError().toStdString();
    EXPECT_EQ(column("SELECT LastName FROM Tenant"), QStringList({"Dunn"}));
}

TEST_F(DbConnectionTest, AGuardInsideATransactionBegunByHandIsASavepoint)
{
    exec({"BEGIN"});
    {
        Transaction tx;
        ASSERT_TRUE(tx.isActive());
        exec({"INSERT INTO Tenant (IdTenant) VALUES (1)"});
    } // rolled back to its savepoint
    {
        Transaction tx;
        exec({"INSERT INTO Tenant (IdTenant) VALUES (2)"});
        EXPECT_TRUE(tx.commit());
    }
    exec({"COMMIT"});
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant"), QStringList({"2"}));
}

// Three programs take ids at once: each id is given once, none is refused while another program
// keeps the write lock busy, and a block reserved for a batch is the batch's alone.
TEST_F(DbConnectionTest, IdsFromSeveralProgramsAtOnceAreUniqueAndNeverRefused)
{
    constexpr int PerProgram = 400;
    QList<QProcess*> programs;
    for (int i = 0; i < 3; ++i) {
        auto* p = new QProcess;
        p->start(QStringLiteral(NEXTID_WORKER), {m_path, QString::number(PerProgram)});
        programs << p;
    }
    // Meanwhile this program takes blocks inside transactions of its own.
    QList<int> blocks;
    for (int i = 0; i < 20; ++i) {
        Transaction tx;
        const int first = db_ReserveIds(DbConnection(), 10);
        ASSERT_NE(first, 0) << db_LastError().toStdString();
        blocks << first;
        ASSERT_TRUE(tx.commit());
    }
    QSet<int> ids;
    int total = 0;
    for (QProcess* p : programs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            ids.insert(line.toInt());
            ++total;
        }
        delete p;
    }
    EXPECT_EQ(total, 3 * PerProgram);
    for (const int first : blocks)
        for (int k = 0; k < 10; ++k) {
            ids.insert(first + k);
            ++total;
        }
    EXPECT_EQ(ids.size(), total) << "an id was given twice";
}

TEST_F(DbConnectionTest, ARolledBackBlockIsDroppedAndTheCounterGoesOn)
{
    db_NextId(); // seeds the counter
    const int before = db_GetResult("SELECT NextId FROM Configuration").toInt();
    {
        Transaction tx;
        EXPECT_EQ(db_ReserveIds(DbConnection(), 50), before) << db_LastError().toStdString();
        tx.rollback();
    }
    EXPECT_EQ(db_ReserveIds(DbConnection(), 5), before) << "the block went with the rollback";
    EXPECT_EQ(db_NextId(), before + 5);
    EXPECT_EQ(db_ReserveIds(DbConnection(), 0), 0);
}

// A text bound to a statement is stored as the bytes QString::toUtf8 gives, whatever it holds
// (a lone surrogate as "?"), one statement after another through the same cached statement, a
// long text among short ones too; a row added through a recordset reads back as stored.
TEST_F(DbConnectionTest, BoundTextsAreStoredAsTheirUtf8)
{
    exec({"CREATE TABLE Scratch (Id INTEGER, Words LONGTEXT)"});
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("Caf\u00e9 \u20ac"),                             // two and three bytes
        QString(QChar(0xFEFF)) + QStringLiteral("marked"),               // a byte order mark
        QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("b"), // a pair: four bytes
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00), // lone halves
        QString(QChar(0xD83D)),                                          // a high half at the end
        QStringLiteral("Rent for 12 Rue de l\u2019\u00c9glise, apartment 4"), // long ASCII runs between
        QStringLiteral("abcdefgh") + QChar(0xDC00) + QStringLiteral("ijklmnopqrstuvwx"),
        QString(70000, QChar(0x0800)),                                   // longer than the room kept
        QStringLiteral("short after long"),
    };
    int id = 0;
    for (const QString& t : texts)
        ASSERT_TRUE(db_Execute("INSERT INTO Scratch (Id, Words) VALUES (?, ?)", {id++, t}));
    auto rs = db_OpenForAppend("Scratch");
    for (const QString& t : texts) {
        ASSERT_TRUE(rs->AddNew() && rs->setField("Id", id++) && rs->setField("Words", t) && rs->Update());
        EXPECT_EQ(rs->field("Words").toString().toUtf8(), t.toUtf8());
    }
    const int count = int(std::size(texts));
    for (int i = 0; i < 2 * count; ++i) {
        const QByteArray expected = texts[i % count].toUtf8().toHex().toUpper();
        EXPECT_EQ(column("SELECT hex(Words) FROM Scratch WHERE Id = ?", {i}), QStringList({QString::fromLatin1(expected)}))
            << i;
    }
}
