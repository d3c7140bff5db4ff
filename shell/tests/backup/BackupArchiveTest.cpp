// Archive entries byte for byte: header fields at their offsets, data placement, failures that
// leave the archive as it was, and the database copied consistently while another connection writes.
#include "BaRArchive.h"
#include "BackupTestSupport.h"
#include "Connection.h"
#include "Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace BackupTest;

namespace {
class BackupArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString source(const QString& name, const QByteArray& bytes) const
    {
        const QString p = path(name);
        EXPECT_TRUE(writeAll(p, bytes));
        return p;
    }

    QTemporaryDir m_dir;
};

TEST_F(BackupArchiveTest, ThreeFilesLieInTheArchiveWithTheirHeadersAtTheExactOffsets)
{
    const QByteArray first = patterned(1000, 1), second, third = patterned(250000, 3);
    const QString a = source("first.bin", first), b = source("empty.bin", second),
                  c = source("big.bin", third);
    const QString archive = path("Moravex.0.mvb");
    QString result;
    ASSERT_TRUE(BaR_Backup_File(archive, a, 1, result)) << result.toStdString();
    EXPECT_EQ(result, "Success");
    ASSERT_TRUE(BaR_Backup_File(archive, b, 2, result)) << result.toStdString();
    ASSERT_TRUE(BaR_Backup_File(archive, c, 3, result)) << result.toStdString();

    const QByteArray bytes = readAll(archive);
    ASSERT_EQ(bytes.size(), 500 + 1000 + 500 + 0 + 500 + 250000);

    // First header at offset 0: path blank padded to 260, type 1, mark 2, length 1000 (e8 03),
    // data from position 501 (f5 01), the date, and zeros to the end of the 500 bytes.
    EXPECT_EQ(bytes.left(a.toUtf8().size()), a.toUtf8());
    EXPECT_EQ(bytes.mid(a.toUtf8().size(), 260 - a.toUtf8().size()),
              QByteArray(260 - a.toUtf8().size(), ' '));
    EXPECT_EQ(hexAt(bytes, 260, 2), "01 00");
    EXPECT_EQ(hexAt(bytes, 262, 2), "02 00");
    EXPECT_EQ(hexAt(bytes, 264, 4), "e8 03 00 00");
    EXPECT_EQ(hexAt(bytes, 268, 4), "f5 01 00 00");
    const QString date = QString::fromUtf8(bytes.mid(272, 30));
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d {11}$").match(date).hasMatch())
        << date.toStdString();
    EXPECT_EQ(date.trimmed(), BaR_FileDateText(QFileInfo(a).lastModified()));
    EXPECT_EQ(hexAt(bytes, 302, 4), "00 00 00 00");
    EXPECT_EQ(bytes.mid(306, 194), QByteArray(194, '\0'));
    EXPECT_EQ(bytes.mid(500, 1000), first);

    // Second header at offset 1500 (position 1501): empty data, which start at 2001 (d1 07).
    EXPECT_EQ(bytes.mid(1500, b.toUtf8().size()), b.toUtf8());
    EXPECT_EQ(hexAt(bytes, 1500 + 260, 2), "02 00");
    EXPECT_EQ(hexAt(bytes, 1500 + 262, 2), "02 00");
    EXPECT_EQ(hexAt(bytes, 1500 + 264, 4), "00 00 00 00");
    EXPECT_EQ(hexAt(bytes, 1500 + 268, 4), "d1 07 00 00");

    // Third header at offset 2000: 250,000 bytes (90 d0 03) from position 2501 (c5 09).
    EXPECT_EQ(hexAt(bytes, 2000 + 260, 2), "03 00");
    EXPECT_EQ(hexAt(bytes, 2000 + 264, 4), "90 d0 03 00");
    EXPECT_EQ(hexAt(bytes, 2000 + 268, 4), "c5 09 00 00");
    EXPECT_EQ(bytes.mid(2500), third);

    const QList<Entry> entries = walk(bytes);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].header.SourcePath.trimmed(), a);
    EXPECT_EQ(entries[1].header.SourcePath.trimmed(), b);
    EXPECT_EQ(entries[2].header.SourcePath.trimmed(), c);
    EXPECT_EQ(entries[2].data, third);
    EXPECT_EQ(entries[2].header.toBytes(), bytes.mid(2000, 500));
}

TEST_F(BackupArchiveTest, ArchivesAreReadableByTheirOwnerOnly)
{
    const QString archive = path("Moravex.0.mvb");
    QString result;
    ASSERT_TRUE(BaR_Backup_File(archive, source("a.txt", "abc"), 1, result));
    EXPECT_EQ(QFileInfo(archive).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(BackupArchiveTest, AMissingFileLeavesTheArchiveUntouched)
{
    const QString archive = path("Moravex.0.mvb");
    QString result = "unchanged";
    EXPECT_FALSE(BaR_Backup_File(archive, path("nothing.here"), 3, result));
    EXPECT_EQ(result, "File not found");
    EXPECT_FALSE(QFileInfo::exists(archive));
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    EXPECT_FALSE(BaR_Backup_File(archive, path("folder"), 3, result));
    EXPECT_EQ(result, "File not found");
    EXPECT_FALSE(BaR_Backup_File(archive, source(".hidden", "x"), 3, result));
    EXPECT_EQ(result, "File not found");
}

TEST_F(BackupArchiveTest, AnArchiveThatCannotBeWrittenGivesTheErrorText)
{
    QString result;
    EXPECT_FALSE(BaR_Backup_File(path("no/such/folder/Moravex.0.mvb"), source("a.txt", "abc"), 1, result));
    EXPECT_TRUE(result.startsWith("Error ")) << result.toStdString();
    EXPECT_TRUE(result.contains(", ")) << result.toStdString();
}

TEST_F(BackupArchiveTest, AFileThatWouldPassTheArchiveLimitAddsNothing)
{
    const QString archive = path("Moravex.0.mvb");
    QString result;
    ASSERT_TRUE(BaR_Backup_File(archive, source("a.txt", patterned(700, 9)), 1, result));
    const QByteArray before = readAll(archive);
    QFile huge(path("huge.bin"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(2147483647) - 1000)); // sparse: no disk used
    huge.close();
    EXPECT_FALSE(BaR_Backup_File(archive, huge.fileName(), 3, result));
    EXPECT_TRUE(result.startsWith("Error ")) << result.toStdString();
    EXPECT_EQ(readAll(archive), before);
}

TEST_F(BackupArchiveTest, APathLongerThanTheFieldIsRefusedNeverCutToNameAnotherFile)
{
    const QString archive = path("Moravex.0.mvb");
    // Cut at 260 bytes, the long name would read back as its folder's sibling "ddd...d".
    const QString base = AddBackslash(m_dir.path());
    const QString fits = base + QString(260 - base.size() - 6, 'd') + "/a.txt";
    const QString longer = base + QString(260 - base.size() - 6, 'd') + "/ab.txt";
    ASSERT_EQ(fits.toUtf8().size(), 260);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fits).absolutePath()));
    ASSERT_TRUE(writeAll(fits, "fits"));
    ASSERT_TRUE(writeAll(longer, "too long"));
    QString result;
    ASSERT_TRUE(BaR_Backup_File(archive, fits, 3, result)) << result.toStdString();
    const QByteArray before = readAll(archive);
    EXPECT_EQ(BaRFileHeader::fromBytes(before).SourcePath, fits);

    EXPECT_FALSE(BaR_Backup_File(archive, longer, 3, result));
    EXPECT_EQ(result, "Error 7, the path is longer than 260 bytes");
    EXPECT_EQ(readAll(archive), before);
    // Counted in bytes: a two-byte character at the end passes the field too.
    const QString wide = base + QString(260 - base.size() - 6, 'd') + QString::fromUtf8("/\u00fc.txt");
    ASSERT_TRUE(writeAll(wide, "wide"));
    EXPECT_FALSE(BaR_Backup_File(archive, wide, 3, result));
    EXPECT_EQ(readAll(archive), before);
}

// An archive is whole when every entry is, from its first byte to its last: what a run killed at
// any moment (before archives were numbered only when whole) left is not.
TEST_F(BackupArchiveTest, OnlyAnArchiveWhoseEveryEntryIsWholeIsWhole)
{
    const QString whole = path("Moravex.0.mvb");
    QString result;
    ASSERT_TRUE(BaR_Backup_File(whole, source("a.txt", "data"), 3, result));
    const QByteArray first = readAll(whole);
    ASSERT_TRUE(BaR_Backup_File(whole, source("b.txt", "more data"), 3, result));
    EXPECT_TRUE(BaR_IsWholeArchive(whole));
    const QByteArray bytes = readAll(whole);
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"empty", {}},
        {"data of a killed copy, no header yet", QByteArray(BaRHeaderSize + 4, '\0')},
        {"a header whose data are cut short", first.left(first.size() - 1)},
        {"a header cut short", first.left(BaRHeaderSize - 1)},
        {"a whole entry, then the data of a killed copy", first + QByteArray(BaRHeaderSize + 9, '\0')},
        {"a whole entry, then a header whose data are cut short", bytes.left(bytes.size() - 1)},
        {"a whole entry, then part of a header", bytes.left(first.size() + 10)},
        {"whole entries, then stray bytes", bytes + "x"},
    };
    for (const auto& c : damaged) {
        ASSERT_TRUE(writeAll(path("Moravex.1.mvb"), c.bytes));
        EXPECT_FALSE(BaR_IsWholeArchive(path("Moravex.1.mvb"))) << c.what;
    }
}

TEST_F(BackupArchiveTest, TheFileDateHasOneFixedForm)
{
    EXPECT_EQ(BaR_FileDateText(QDateTime(QDate(2008, 3, 9), QTime(14, 5, 7))), "03/09/2008 14:05:07");
    EXPECT_EQ(BaR_FileDateText(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 0))), "12/31/2024 00:00:00");
}

TEST_F(BackupArchiveTest, ADatabaseBackedUpWhileAnotherConnectionWritesIsWhole)
{
    const QString db = path("Moravex.mdb");
    {
        Connection c;
        ASSERT_TRUE(c.open(db, Connection::Create));
        ASSERT_TRUE(c.execute("CREATE TABLE Batch (Id INTEGER, Batch INTEGER, Filler LONGTEXT)"));
        ASSERT_TRUE(c.close());
    }
    std::atomic<bool> stop = false;
    std::atomic<int> batches = 0;
    std::thread writer([&] {
        Connection w;
        if (!w.open(db))
            return;
        const QString filler(2000, 'f'); // rows over several pages, so a torn copy shows
        for (int batch = 1; !stop; ++batch) {
            if (!w.execute("BEGIN IMMEDIATE"))
                continue;
            for (int i = 0; i < 10; ++i)
                w.execute("INSERT INTO Batch (Id, Batch, Filler) VALUES (?, ?, ?)",
                          {batch * 10 + i, batch, filler});
            if (w.execute("COMMIT"))
                ++batches;
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a busy program, not a flood
        }
        w.close();
    });
    while (batches < 5)
        std::this_thread::yield();

    const QString archive = path("Moravex.0.mvb");
    QString result;
    bool ok = true;
    const int batchesBefore = batches;
    for (int i = 0; i < 5 && ok; ++i)
        ok = BaR_Backup_Database(archive, db, result);
    const int batchesDuring = batches - batchesBefore;
    stop = true;
    writer.join();
    ASSERT_TRUE(ok) << result.toStdString();
    EXPECT_GT(batchesDuring, 0) << "the writer was not writing while the copies were made";

    const QList<Entry> entries = walk(readAll(archive));
    ASSERT_EQ(entries.size(), 5);
    int previousRows = 0;
    for (const Entry& e : entries) {
        EXPECT_EQ(e.header.FileType, 1);
        EXPECT_EQ(e.header.SourcePath.trimmed(), db);
        const QString copy = path("restored.mdb");
        QFile::remove(copy);
        ASSERT_TRUE(writeAll(copy, e.data));
        Connection r;
        ASSERT_TRUE(r.open(copy, Connection::NoInUseLock)) << r.lastError().toStdString();
        EXPECT_EQ(r.getResult("PRAGMA integrity_check").toString(), "ok");
        const int rows = r.getResult("SELECT Count(*) FROM Batch").toInt();
        EXPECT_GT(rows, 0);
        EXPECT_EQ(rows % 10, 0) << "a transaction was copied in part";
        EXPECT_GE(rows, previousRows);
        previousRows = rows;
        r.close();
    }
    // No copy is left behind beside the archive.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({"*.tmp"}, QDir::Files).isEmpty());
}
} // namespace
