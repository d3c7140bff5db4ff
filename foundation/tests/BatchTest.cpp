#include "Batch.h"
#include "Broadcast.h"
#include "DbTestFixture.h"
#include "NoticeRecorder.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>

class BatchTest : public DbTest {
protected:
    // One record of a batch: a tenant row under a fresh id and its notice, rolled back when fail.
    static int addTenant(const QString& name, bool fail = false)
    {
        Transaction tx;
        const int id = db_NextId();
        if (id == 0 || !db_Execute("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, ?)", {id, name}))
            return 0;
        BroadcastNotifyUpdate(3, 1, 0);
        BroadcastNotifyUpdate(3, 1, id);
        if (fail)
            return 0;
        return tx.commit() ? id : 0;
    }
    static int counter() { return db_GetResult("SELECT NextId FROM Configuration").toInt(); }
};

TEST_F(BatchTest, AFailingRecordRollsBackAloneAndItsNoticesGoWithIt)
{
    NoticeRecorder heard;
    int kept1 = 0, kept2 = 0;
    {
        Batch batch;
        batch.beginRecord();
        kept1 = addTenant("Ames");
        EXPECT_TRUE(batch.endRecord());
        batch.beginRecord();
        EXPECT_EQ(addTenant("Bligh", true), 0);
        EXPECT_TRUE(batch.endRecord());
        batch.beginRecord();
        kept2 = addTenant("Cole");
        EXPECT_TRUE(batch.endRecord());
        EXPECT_TRUE(heard.notices.isEmpty()) << "nothing is told before the commit";
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(column("SELECT LastName FROM Tenant ORDER BY IdTenant"), QStringList({"Ames", "Cole"}));
    // The notice every record gave is folded into one; each record's own comes once, in order.
    const QList<Notice> expected = {{3, 1, 0}, {3, 1, kept1}, {3, 1, kept2}};
    EXPECT_EQ(heard.notices, expected);
    EXPECT_NE(kept1, kept2);
}

TEST_F(BatchTest, IdsComeFromOneBlockAndTheUnusedOnesAreGivenBack)
{
    db_NextId(); // seeds the counter
    const int start = counter();
    {
        Batch batch;
        for (int i = 0; i < 5; ++i) {
            batch.beginRecord();
            EXPECT_EQ(addTenant("Row"), start + i);
            batch.endRecord();
        }
        EXPECT_EQ(counter(), start + Batch::IdBlockSize) << "one counter update for the block";
    }
    EXPECT_EQ(counter(), start + 5) << "the counter stands where ids one by one would leave it";
    EXPECT_EQ(db_NextId(), start + 5);
}

TEST_F(BatchTest, ARolledBackRecordDropsTheBlockSoNoIdIsGivenTwice)
{
    db_NextId();
    QSet<int> ids;
    {
        Batch batch;
        batch.beginRecord();
        EXPECT_EQ(addTenant("Ames", true), 0); // reserved the block in its savepoint, then rolled back
        batch.endRecord();
        for (int i = 0; i < 3; ++i) {
            batch.beginRecord();
            ids.insert(addTenant("Row"));
            batch.endRecord();
        }
    }
    ids.insert(db_NextId());
    EXPECT_EQ(ids.size(), 4);
    EXPECT_FALSE(ids.contains(0));
    EXPECT_EQ(column("SELECT Count(*) FROM Tenant"), QStringList({"3"}));
}

TEST_F(BatchTest, ALongBatchCommitsEveryQuarterSecondAndYieldsOnlyThen)
{
    NoticeRecorder heard;
    Batch batch;
    batch.beginRecord();
    addTenant("Ames");
    EXPECT_FALSE(db_BatchMayYield()) << "a fresh batch keeps its transaction";
    EXPECT_TRUE(db_InTransaction());
    QThread::msleep(Batch::CommitMilliseconds + 20);
    EXPECT_TRUE(db_BatchMayYield());
    EXPECT_FALSE(db_InTransaction()) << "committed before the caller yields";
    EXPECT_EQ(heard.notices.size(), 2);

    // Another program can write between the commits.
    batch.beginRecord();
    addTenant("Bligh");
    QThread::msleep(Batch::CommitMilliseconds + 20);
    EXPECT_TRUE(batch.endRecord());
    EXPECT_FALSE(db_InTransaction());
    Connection other;
    ASSERT_TRUE(other.open(m_path));
    EXPECT_TRUE(other.execute("INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Other')"));
    EXPECT_EQ(column("SELECT Count(*) FROM Tenant"), QStringList({"3"}));
}

// Two programs take ids in batches while a third takes them one by one: each id is given once.
TEST_F(BatchTest, IdsFromProgramsTakingBlocksAreUnique)
{
    constexpr int PerProgram = 600;
    QList<QProcess*> programs;
    for (const char* mode : {"batch", "batch", "single"}) {
        auto* p = new QProcess;
        p->start(QStringLiteral(NEXTID_WORKER), {m_path, QString::number(PerProgram), mode});
        programs << p;
    }
    QSet<int> ids;
    int total = 0;
    for (QProcess* p : programs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (!line.isEmpty()) {
                ids.insert(line.toInt());
                ++total;
            }
        }
        delete p;
    }
    EXPECT_EQ(total, 3 * PerProgram);
    EXPECT_EQ(ids.size(), total) << "an id was given twice";
}
