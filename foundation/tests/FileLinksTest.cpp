// Linking files to records and the picture list the picture show reads, on a fixture database.
#include "FileLinks.h"

#include "Database.h"
#include "Globals.h"
#include "NoticeRecorder.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "RecordTypes.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {
class FileLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(db->isOpen()) << db->error().toStdString();
        building = insertRow("Building", "IdBuilding", {{"Address", "12 Oak Street"}, {"City", "Bath"}, {"State", "ME"}});
    }
    static QList<QStringList> links(int owner)
    {
        QList<QStringList> rows;
        RecordsetPtr rs = db_OpenRecordset(
            "SELECT dbType, IdOwner, IsPic, Description, FilePath FROM FileObject WHERE IdOwner = ? ORDER BY IdFileObject",
            {owner});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            rows << QStringList{rs->field(0).toString(), rs->field(1).toString(), rs->field(2).toString(),
                                rs->field(3).toString(), rs->field(4).toString()};
        return rows;
    }
    std::unique_ptr<TestDatabase> db;
    int building = 0;
};

TEST(PictureFiles, OnlyTheFourPictureExtensionsCountWhateverTheirCase)
{
    for (const char* yes : {"/p/Front.JPG", "/p/a.jpeg", "/p/a.gif", "/p/a.Bmp", "/p/x.y.jpg"})
        EXPECT_TRUE(IsPictureFile(yes)) << yes;
    for (const char* no : {"/p/a.png", "/p/a.tif", "/p/a.jpe", "/p/jpg", "/p.jpg/notes", ""})
        EXPECT_FALSE(IsPictureFile(no)) << no;
}

TEST_F(FileLinks, ALinkRowTakesTheBaseNameAndPictureMarkAndIsAnnounced)
{
    NoticeRecorder notices;
    const QString longName = QString(70, 'n');
    for (QString path : {QStringLiteral("/Docs/lease.2008.final.doc"), QStringLiteral("/Photos/Front.JPG"),
                         QStringLiteral("/Docs/notes"), "/Docs/" + longName + ".txt", QStringLiteral("/Docs/notes")})
        EXPECT_TRUE(AttachFileObject(dbType::Building, building, path, false));
    EXPECT_EQ(links(building),
              QList<QStringList>({{"28", QString::number(building), "False", "lease", "/Docs/lease.2008.final.doc"},
                                  {"28", QString::number(building), "True", "Front", "/Photos/Front.JPG"},
                                  {"28", QString::number(building), "False", "notes", "/Docs/notes"},
                                  {"28", QString::number(building), "False", QString(50, 'n'), "/Docs/" + longName + ".txt"},
                                  {"28", QString::number(building), "False", "notes", "/Docs/notes"}}));
    EXPECT_EQ(notices.notices, QList<Notice>(5, Notice{dbType::FileObject, 1, 0}));
}

TEST_F(FileLinks, APathOverTwoHundredFiftyFiveCharactersIsRefusedUnlessTheCallerSkipsTheTest)
{
    PromptScript prompts;
    NoticeRecorder notices;
    const QString at255 = "/" + QString(250, 'a') + ".txt";
    QString at256 = at255 + "x";
    ASSERT_EQ(at255.size(), 255);
    QString path = at255;
    EXPECT_TRUE(AttachFileObject(dbType::Building, building, path, false));
    EXPECT_FALSE(AttachFileObject(dbType::Building, building, at256, false));
    ASSERT_EQ(prompts.titles(), QStringList({"Error"}));
    EXPECT_TRUE(prompts.texts().first().startsWith("The file path for the selected item is too long. There can be a "
                                                   "maximum of 260 characters\r\n"));
    EXPECT_TRUE(AttachFileObject(dbType::Building, building, at256, true));
    EXPECT_EQ(links(building).size(), 2);
    EXPECT_EQ(notices.notices.size(), 2);
}

TEST_F(FileLinks, ACancelledChoiceAndAFailedWriteAddNothing)
{
    PromptScript prompts;
    NoticeRecorder notices;
    const FileObjectChooser old = SetFileObjectChooser([] { return QString(); });
    QString empty;
    EXPECT_FALSE(AttachFileObject(dbType::Building, building, empty, false));
    SetFileObjectChooser([] { return QStringLiteral("/Photos/chosen.gif"); });
    EXPECT_TRUE(AttachFileObject(dbType::Building, building, empty, false));
    EXPECT_EQ(empty, QStringLiteral("/Photos/chosen.gif"));
    SetFileObjectChooser(old);
    EXPECT_TRUE(prompts.texts().isEmpty());

    // FilePath holds 1024 characters: a longer path is told and leaves no row.
    QString huge = "/" + QString(1100, 'h');
    EXPECT_FALSE(AttachFileObject(dbType::Building, building, huge, true));
    EXPECT_EQ(prompts.titles(), QStringList({"Error"}));
    EXPECT_EQ(links(building).size(), 1);
    EXPECT_EQ(notices.notices.size(), 1);
}

TEST_F(FileLinks, ThePictureListHoldsTheTitleAndEveryPictureOfTheRecord)
{
    EXPECT_EQ(PictureListText("Moravex Vistaglen - 12 Oak Street", {{"Front", "/p/Front.jpg"}, {"Back", "/p/my back.gif"}}),
              QByteArray("Moravex Vistaglen - 12 Oak Street\r\nFront|/p/Front.jpg\r\nBack|/p/my back.gif\r\n"));

    for (QString path : {"/p/Front.jpg", "/p/plan.pdf", "/p/my back.gif", "/p/notes.txt", "/p/side.bmp"})
        AttachFileObject(dbType::Building, building, path, false);
    PromptScript prompts;
    ProcessRecorder processes;
    QString caption;
    RunPictureShow(dbType::Building, building, caption);
    EXPECT_EQ(caption, QStringLiteral("Moravex Vistaglen - 12 Oak Street, Bath ME"));
    QFile list(AppPath + "vg.ini");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QByteArray("Moravex Vistaglen - 12 Oak Street, Bath ME\r\nFront|/p/Front.jpg\r\n"
                                         "my back|/p/my back.gif\r\nside|/p/side.bmp\r\n"));
    list.close();
    // The picture show is not in this program folder yet.
    EXPECT_EQ(prompts.texts(), QStringList({"Vistaglen application not found."}));
    EXPECT_TRUE(processes.started.isEmpty());

    QFile program(AppPath + "vistaglen");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    caption = QStringLiteral("My pictures");
    RunPictureShow(dbType::Building, building, caption);
    ASSERT_EQ(processes.started.size(), 1);
    EXPECT_EQ(processes.started[0].program, AppPath + "vistaglen");
    EXPECT_EQ(processes.started[0].arguments, QStringList({"/loadfile=" + AppPath + "vg.ini"}));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().startsWith("My pictures\r\n"));
}

TEST_F(FileLinks, ARecordWithoutPicturesIsToldSoAndNothingStarts)
{
    QString path = QStringLiteral("/p/plan.pdf");
    AttachFileObject(dbType::Building, building, path, false);
    PromptScript prompts;
    ProcessRecorder processes;
    QString caption;
    RunPictureShow(dbType::Building, building, caption);
    EXPECT_EQ(prompts.texts(), QStringList({"No pictures avaliable for this item for Vistaglen."}));
    EXPECT_FALSE(QFile::exists(AppPath + "vg.ini"));
    EXPECT_TRUE(processes.started.isEmpty());
}
} // namespace
