// The notes file of the alerts view: read whole, written whole through a new file, removed when
// the notes are emptied, and kept as it was when a write fails.
#include "AlertsNotes.h"

#include "AlertsFileLimit.h"
#include "Globals.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class AlertsNotes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString(); }

    QByteArray fileBytes() const
    {
        QFile file(NotesFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    void writeBytes(const QByteArray& bytes)
    {
        QFile file(NotesFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TestDatabase m_db;
};

TEST_F(AlertsNotes, TheFileSitsInTheDatabaseFolder)
{
    EXPECT_EQ(m_db.folder() + "Notes.txt", NotesFilePath());
}

TEST_F(AlertsNotes, NoFileGivesAnEmptyPad)
{
    const NotesText notes = LoadNotesText();
    EXPECT_TRUE(notes.text.isEmpty());
    EXPECT_FALSE(notes.readFailed);
}

TEST_F(AlertsNotes, TextIsWrittenWholeAndReadBackAsItWas)
{
    const QString text =
        QStringLiteral("Call the roofer\r\nDeposit for 2B: 450 \u20ac\n\nLast line without end");
    ASSERT_TRUE(SaveNotesText(text));
    EXPECT_EQ(text.toUtf8(), fileBytes());
    EXPECT_EQ(text, LoadNotesText().text);
    // A pad an older version saved with the prompt in it reads as no note.
    ASSERT_TRUE(SaveNotesText(NotesPrompt()));
    EXPECT_TRUE(LoadNotesText().text.isEmpty());
}

TEST_F(AlertsNotes, OlderFilesInTheWindowsCodePageAreRead)
{
    writeBytes("Caf\xe9 on the corner \x80"
               "20 \x93quote\x94");
    EXPECT_EQ(QStringLiteral("Caf\u00e9 on the corner \u20ac20 \u201cquote\u201d"), LoadNotesText().text);
}

TEST_F(AlertsNotes, EmptyNotesRemoveTheFile)
{
    ASSERT_TRUE(SaveNotesText("keep this"));
    ASSERT_TRUE(SaveNotesText(QString()));
    EXPECT_FALSE(QFileInfo::exists(NotesFilePath()));
    EXPECT_TRUE(SaveNotesText(QString())); // nothing to remove is no error
    EXPECT_TRUE(LoadNotesText().text.isEmpty());
}

TEST_F(AlertsNotes, AFailedWriteKeepsTheOldNotes)
{
    ASSERT_TRUE(SaveNotesText("old notes"));
    QString why;
    {
        FileSizeLimit limit(4);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(SaveNotesText("new notes that are far longer than the limit", &why));
    }
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ("old notes", fileBytes());
    // No temporary file is left behind.
    EXPECT_EQ(QStringList({"Notes.txt"}),
              QDir(m_db.folder()).entryList({"Notes*"}, QDir::Files | QDir::Hidden));
}

TEST_F(AlertsNotes, AFolderThatIsGoneFailsWithoutTouchingAnything)
{
    DbFolder = m_db.folder() + "missing/";
    QString why;
    EXPECT_FALSE(SaveNotesText("notes", &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(LoadNotesText().text.isEmpty());
    DbFolder = m_db.folder();
}

TEST_F(AlertsNotes, AFileThatCannotBeReadIsReported)
{
    ASSERT_TRUE(QDir().mkpath(NotesFilePath()));
    const NotesText notes = LoadNotesText();
    EXPECT_TRUE(notes.readFailed);
    EXPECT_TRUE(notes.text.isEmpty());
}

} // namespace
