#include "CommonDialogs.h"
#include "DialogScript.h"
#include "PromptScript.h"
#include "ScopedHook.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
class CommonDialogsTest : public ::testing::Test {
protected:
    DialogScript dialogs;
    clsCDL cdl;
};
} // namespace

TEST_F(CommonDialogsTest, SaveStartsWithTheGivenNameAndCancelChangesNothing)
{
    cdl.SetFilter("Text Files (*.txt)|*.txt|All Files|*.*");
    cdl.SetTitle("Export");
    cdl.SetDefExt("csv");
    cdl.SetFileName("/data/export.csv");
    EXPECT_FALSE(cdl.ShowSave());
    ASSERT_EQ(dialogs.files.size(), 1);
    const FileDialogRequest& r = dialogs.files.first();
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Export");
    EXPECT_EQ(r.defaultSuffix, "csv");
    EXPECT_EQ(r.startPath, "/data/export.csv");
    EXPECT_EQ(r.nameFilters, (QStringList{"Text Files (*.txt)", "All Files (*.*)"}));
    EXPECT_EQ(cdl.FileName(), "/data/export.csv");
    EXPECT_EQ(cdl.FileTitle(), "");
    EXPECT_EQ(cdl.Path(), "");
}

TEST_F(CommonDialogsTest, TheFirstDialogStartsInTheDocumentsFolder)
{
    ForgetLastDialogFolder();
    cdl.SetFileName("database.csv");
    cdl.ShowSave();
    ASSERT_EQ(dialogs.files.size(), 1);
    EXPECT_EQ(dialogs.files.first().startPath,
              QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("database.csv"));
}

TEST_F(CommonDialogsTest, ConfirmedFileFillsNameTitleAndFolder)
{
    dialogs.file = "/home/pat/exports/rent roll.csv";
    EXPECT_TRUE(cdl.ShowOpen());
    EXPECT_FALSE(dialogs.files.first().save);
    EXPECT_EQ(cdl.FileName(), "/home/pat/exports/rent roll.csv");
    EXPECT_EQ(cdl.FileTitle(), "rent roll.csv");
    EXPECT_EQ(cdl.Path(), "/home/pat/exports");

    // The next dialog with a bare name starts where this one ended.
    cdl.SetFileName("next.csv");
    cdl.ShowSave();
    EXPECT_EQ(dialogs.files.last().startPath, "/home/pat/exports/next.csv");

    dialogs.file = "/top.txt";
    cdl.ShowOpen();
    EXPECT_EQ(cdl.Path(), "/");
}

TEST_F(CommonDialogsTest, FilterPairsBecomeNameFilters)
{
    EXPECT_EQ(clsCDL::NameFilters("Rich Text File (*.rtf)|*.rtf"), QStringList{"Rich Text File (*.rtf)"});
    EXPECT_EQ(clsCDL::NameFilters("Pictures|*.jpg;*.png|All|*.*"),
              (QStringList{"Pictures (*.jpg *.png)", "All (*.*)"}));
    EXPECT_EQ(clsCDL::NameFilters(""), QStringList{});
    EXPECT_EQ(clsCDL::NameFilters("odd one out"), QStringList{});
}

TEST_F(CommonDialogsTest, FolderEmptiesTheFileProperties)
{
    cdl.SetFileName("/a/b.txt");
    cdl.SetFileTitle("b.txt");
    cdl.SetTitle("Backup folder");
    dialogs.folder = "/home/pat/backup/";
    EXPECT_TRUE(cdl.ShowFolder());
    EXPECT_EQ(dialogs.folderTitles, QStringList{"Backup folder"});
    EXPECT_EQ(cdl.Path(), "/home/pat/backup");
    EXPECT_EQ(cdl.FileName(), "");
    EXPECT_EQ(cdl.FileTitle(), "");
    EXPECT_TRUE(cdl.ShowFolder());
    EXPECT_EQ(dialogs.folderStarts.last(), "/home/pat/backup");
    dialogs.folder = "/";
    EXPECT_TRUE(cdl.ShowFolder());
    EXPECT_EQ(cdl.Path(), "/");
    dialogs.folder.reset();
    EXPECT_FALSE(cdl.ShowFolder());
    EXPECT_EQ(cdl.Path(), "/");
}

TEST_F(CommonDialogsTest, FontStartsFromThePropertiesAndKeepsUnderline)
{
    cdl.SetFontName("Liberation Sans");
    cdl.SetFontSize(12);
    cdl.SetFontBold(true);
    cdl.SetFontUnderline(true);
    QFont chosen("Liberation Serif");
    chosen.setPointSizeF(9.5);
    chosen.setItalic(true);
    dialogs.font = chosen;
    EXPECT_TRUE(cdl.ShowFont(nullptr));
    EXPECT_EQ(dialogs.fontAsked.family(), "Liberation Sans");
    EXPECT_EQ(dialogs.fontAsked.pointSize(), 12);
    EXPECT_TRUE(dialogs.fontAsked.bold());
    EXPECT_EQ(cdl.FontName(), "Liberation Serif");
    EXPECT_EQ(cdl.FontSize(), 9);
    EXPECT_TRUE(cdl.FontItalic());
    EXPECT_FALSE(cdl.FontBold());
    EXPECT_TRUE(cdl.FontUnderline());

    dialogs.font.reset();
    EXPECT_FALSE(cdl.ShowFont(nullptr));
    EXPECT_EQ(cdl.FontSize(), 9);
}

TEST_F(CommonDialogsTest, ColourIsRedInTheLowByte)
{
    cdl.SetColor(0x0000FF);
    dialogs.color = QColor(0, 128, 255);
    EXPECT_TRUE(cdl.ShowColor(nullptr, true));
    EXPECT_EQ(dialogs.colorAsked, QColor(255, 0, 0));
    EXPECT_TRUE(dialogs.fullOpenAsked);
    EXPECT_EQ(cdl.Color(), 0xFF8000u);
    dialogs.color.reset();
    EXPECT_FALSE(cdl.ShowColor(nullptr, false));
    EXPECT_EQ(cdl.Color(), 0xFF8000u);
}

TEST_F(CommonDialogsTest, PrinterDialogsReportOk)
{
    EXPECT_FALSE(cdl.ShowPrinter(nullptr));
    EXPECT_FALSE(cdl.ShowPrinterProperties(nullptr));
    dialogs.printOk = true;
    EXPECT_TRUE(cdl.ShowPrinter(nullptr));
    EXPECT_TRUE(cdl.ShowPrinterProperties(nullptr));
}

TEST_F(CommonDialogsTest, PrinterSetupWithoutAPrinterSaysSo)
{
    PromptScript prompts;
    dialogs.printOk = true;
    dialogs.printerInstalled = false;
    EXPECT_FALSE(cdl.ShowPrinter(nullptr));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith("No printer is installed."));
    EXPECT_EQ(prompts.titles().first(), "Printer Setup");
}

TEST_F(CommonDialogsTest, TextsAreReadUpToTheirFirstNul)
{
    cdl.SetTitle(QString("Save") + QChar(0) + "junk");
    cdl.SetFileName(QString("/a.txt") + QChar(0));
    EXPECT_EQ(cdl.Title(), "Save");
    EXPECT_EQ(cdl.FileName(), "/a.txt");
}

TEST_F(CommonDialogsTest, OneSharedObjectUntilReleased)
{
    clsCDL* first = CommonDialogs();
    first->SetFilter("CSV|*.csv");
    EXPECT_EQ(CommonDialogs(), first);
    EXPECT_EQ(CommonDialogs()->Filter(), "CSV|*.csv");
    ReleaseCommonDialogs();
    EXPECT_EQ(CommonDialogs()->Filter(), "");
}

TEST(CommonDialogsHeadless, QtDialogsCountAsCancelledWithoutAScreen)
{
    ScopedHook noBackend(SetCommonDialogBackend, nullptr);
    clsCDL cdl;
    cdl.SetFileName("/tmp/x.txt");
    EXPECT_FALSE(cdl.ShowOpen());
    EXPECT_FALSE(cdl.ShowSave());
    EXPECT_FALSE(cdl.ShowFolder());
    EXPECT_FALSE(cdl.ShowColor(nullptr, false));
    EXPECT_FALSE(cdl.ShowFont(nullptr));
    EXPECT_FALSE(cdl.ShowPrinter(nullptr));
    EXPECT_EQ(cdl.FileName(), "/tmp/x.txt");
}
