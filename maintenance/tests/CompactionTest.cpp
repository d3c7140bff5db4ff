// Compaction of the located database: the saving it reports, the rows it keeps, and a database
// that stays exactly as it was whenever the run cannot finish.
#include "Compaction.h"
#include "Connection.h"
#include "Database.h"
#include "Format.h"
#include "Globals.h"
#include "MaintenanceFixture.h"
#include "PromptScript.h"
#include "ScopedHook.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {
class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        // Units with long notes, most of them deleted again: free pages for the compaction.
        Transaction tx;
        for (int i = 1; i <= 400; ++i)
            ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit, Unit, Notes) VALUES (?, ?, ?)",
                                   {i, QString::number(i), QString(2000, QChar('a' + i % 26))}));
        ASSERT_TRUE(db_Execute("DELETE FROM Unit WHERE IdUnit > 20"));
        ASSERT_TRUE(tx.commit());
        db_Close();
        ASSERT_TRUE(OpenMaintenanceLog());
    }
    void TearDown() override { CloseMaintenanceLog(); }

    static QByteArray hash(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    }
    static QStringList folderFiles() { return QDir(DbFolder).entryList(QDir::Files | QDir::Hidden); }
    QStringList logLines() const
    {
        QFile file(AppPath + "Cordexin.log");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
        lines.removeAll(QString());
        return lines;
    }
    static QString check(const QString& sql)
    {
        Connection db;
        if (!db.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock))
            return "<cannot open>";
        return db.getResult(sql).toString();
    }

    TestDatabase tdb;
    PromptScript script;
};
} // namespace

TEST_F(CompactionTest, CompactsInPlaceKeepingEveryRowAndReportsTheSaving)
{
    const QStringList before = folderFiles();
    const qint64 oldKb = QFileInfo(DbFile).size() / 1024;
    QString message;
    ASSERT_TRUE(CompressDatabase(message)) << message.toStdString();
    const qint64 newKb = QFileInfo(DbFile).size() / 1024;
    EXPECT_LT(newKb * 2, oldKb) << "most of the file was deleted rows";

    const QStringList lines = message.split("\r\n");
    ASSERT_EQ(lines.size(), 4) << message.toStdString();
    EXPECT_EQ(lines[0], "Compression completed.");
    EXPECT_EQ(lines[1], "Old file size: " + Format(oldKb, "#,###") + "kb");
    EXPECT_EQ(lines[2], "New file size: " + Format(newKb, "#,###") + "kb");
    EXPECT_EQ(lines[3], "This realized a saving of " + CompactionSaving(oldKb, newKb) + "%");

    EXPECT_EQ(check("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(check("SELECT Count(*) || '/' || Sum(length(Notes)) FROM Unit"), "20/40000");
    EXPECT_EQ(check("SELECT Count(*) FROM TransCategory"), "26");
    // The new file is the owner's only, and nothing is left beside it.
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(DbFile) & others, QFileDevice::Permissions());
    EXPECT_EQ(folderFiles(), before);

    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 8) << log.join('\n').toStdString();
    EXPECT_EQ(log[0], "{-} Database compression started");
    EXPECT_EQ(log[1], "{ } Source                : " + DbFile);
    EXPECT_TRUE(log[2].startsWith("{ } Destination           : " + DbFolder + "Moravex.") && log[2].endsWith(".new"))
        << log[2].toStdString();
    EXPECT_EQ(log.mid(3, 2),
              QStringList({"{-} First pass compacting", "{-} Replacing original database file"}));
    EXPECT_EQ(log[5], "{ } Old file size         : " + QString::number(oldKb) + " KB");
    EXPECT_EQ(log[6], "{ } new file size         : " + QString::number(newKb) + " KB");
    EXPECT_EQ(log[7], "{-} Compaction successful");
}

TEST_F(CompactionTest, IsRefusedWhileAnotherProgramHasTheDatabaseOpen)
{
    const QByteArray before = hash(DbFile);
    DbFileLock other = DbFileLock::tryShared(DbFile);
    ASSERT_TRUE(other.isLocked());
    QString message;
    EXPECT_FALSE(CompressDatabase(message));
    EXPECT_TRUE(message.startsWith("The following error has occured:\r\n")) << message.toStdString();
    ASSERT_EQ(script.requests.size(), 1);
    EXPECT_EQ(script.requests[0].title, "Database in Use");
    EXPECT_EQ(hash(DbFile), before);
    other.release();
    EXPECT_TRUE(CompressDatabase(message)) << "the lock is free again";
}

TEST_F(CompactionTest, AFailureBeforeTheReplacementLeavesTheDatabaseAsItWas)
{
    const QByteArray before = hash(DbFile);
    const QStringList files = folderFiles();
    QString copy;
    ScopedHook stop(SetCompactionHook, [&copy](const QString& path) {
        copy = path;
        return false;
    });
    QString message;
    EXPECT_FALSE(CompressDatabase(message));
    EXPECT_TRUE(message.startsWith("The following error has occured:\r\n"));
    EXPECT_FALSE(copy.isEmpty());
    EXPECT_TRUE(copy.startsWith(DbFolder + "Moravex.") && copy.endsWith(".new")) << "made beside the database";
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(hash(DbFile), before);
    EXPECT_EQ(folderFiles(), files);
    EXPECT_NE(logLines().indexOf("{-} First pass compacting"), -1);
    EXPECT_EQ(logLines().indexOf("{-} Replacing original database file"), -1);
}

TEST_F(CompactionTest, AJournalLeftByAnInterruptedWriteIsPlayedBackNotDeleted)
{
    // A write caught half-way: the database file already holds pages of an uncommitted transaction
    // and its journal holds what they replaced, as a program that ended at that moment leaves them.
    const QString crashed = AppPath + "crashed/";
    ASSERT_TRUE(QDir().mkpath(crashed));
    {
        Connection db;
        ASSERT_TRUE(db.open(DbFile, Connection::OpenExisting | Connection::NoInUseLock));
        ASSERT_TRUE(db.execute("PRAGMA cache_size = 2"));
        ASSERT_TRUE(db.execute("BEGIN"));
        ASSERT_TRUE(db.execute("UPDATE Unit SET Notes = ?", {QString(3000, 'z')}));
        ASSERT_TRUE(QFile::exists(DbFile + "-journal"));
        ASSERT_TRUE(QFile::copy(DbFile, crashed + "Moravex.mdb"));
        ASSERT_TRUE(QFile::copy(DbFile + "-journal", crashed + "Moravex.mdb-journal"));
        db.execute("ROLLBACK");
    }
    ASSERT_NE(hash(crashed + "Moravex.mdb"), hash(DbFile)) << "the copy holds uncommitted pages";
    DbFolder = crashed;
    DbFile = crashed + "Moravex.mdb";
    QString message;
    ASSERT_TRUE(CompressDatabase(message)) << message.toStdString();
    EXPECT_FALSE(QFile::exists(DbFile + "-journal"));
    EXPECT_EQ(check("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(check("SELECT Count(*) || '/' || Sum(length(Notes)) FROM Unit"), "20/40000");
}

TEST(CompactionSavingTest, WholePercentAndNoDivisionByZero)
{
    const struct {
        qint64 oldKb, newKb;
        const char* saving;
    } cases[] = {{2048, 1536, "25"}, {100, 100, "0"}, {100, 110, "-10"},
                 {0, 0, "0"},        {0, 5, "0"},     {3, 1, "67"}};
    for (const auto& c : cases)
        EXPECT_EQ(CompactionSaving(c.oldKb, c.newKb), c.saving) << c.oldKb << " to " << c.newKb;
}
