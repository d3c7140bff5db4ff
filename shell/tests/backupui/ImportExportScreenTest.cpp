// The import and export screen driven as a user does: its tabs and commands, an export to a
// chosen file, and a test and an import of that file.
#include "BackupScreens.h"
#include "Database.h"
#include "Globals.h"
#include "ScreenTestSupport.h"
#include "TestDatabase.h"
#include "TextExport.h"
#include "frmPort.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class ImportExportScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString();
        ASSERT_TRUE(
            db_Execute("INSERT INTO Tenant (IdTenant, LastName, Notes, Hide) VALUES (1, ?, ?, 1), (2, 'Ng', "
                       "NULL, 0)",
                       {"O'Hara, \"Red\"", "first\r\nsecond"}));
    }

    template <typename T> static T* find(const QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QPushButton* command(const QWidget& w, int index)
    {
        return w.findChild<QPushButton*>(QStringLiteral("cmdAction_%1").arg(index));
    }
    static void click(const QWidget& w, int index) { QTest::mouseClick(command(w, index), Qt::LeftButton); }
    static QString status(const QWidget& w) { return find<QPlainTextEdit>(w, "txtStatus")->toPlainText(); }
    static void selectTable(const QWidget& w, const QString& name)
    {
        auto* list = find<QListWidget>(w, "lstTables");
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        items[0]->setSelected(true);
    }
    static QStringList tenants()
    {
        QStringList out;
        auto rs = db_OpenRecordset("SELECT IdTenant, LastName, Notes, Hide FROM Tenant ORDER BY IdTenant");
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << QStringList({rs->field(0).toString(), rs->field(1).toString(), rs->field(2).toString(),
                                rs->field(3).toString()})
                       .join('|');
        return out;
    }

    TestDatabase m_db;
    DialogScript m_dialogs;
    PromptScript m_prompts;
};

TEST_F(ImportExportScreenTest, OpeningShowsTheExportTabAndTheDatabaseTotals)
{
    frmPort w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Export / Import Database");
    EXPECT_EQ(find<QTabBar>(w, "tab1")->currentIndex(), 0);
    EXPECT_TRUE(find<QGroupBox>(w, "fraPort_0")->isVisible());
    EXPECT_FALSE(find<QGroupBox>(w, "fraPort_1")->isVisible());
    EXPECT_FALSE(command(w, 1)->isEnabled());
    EXPECT_EQ(command(w, 2)->property("Tag").toString(), "EXPORT");
    EXPECT_TRUE(find<QRadioButton>(w, "optOverwrite_1")->isChecked());
    int tables = 0, fields = 0, records = 0;
    QStringList names;
    db_GetSchema(tables, fields, records, &names);
    EXPECT_EQ(status(w),
              QStringLiteral("Status: Database configuration read.\nTotal Tables = %1\nTotal Fields = %2\n"
                             "Total Records = %3\n")
                  .arg(tables)
                  .arg(fields)
                  .arg(records));
    auto* list = find<QListWidget>(w, "lstTables");
    ASSERT_EQ(list->count(), names.size());
    EXPECT_EQ(list->item(0)->text(), names[0]);
}

TEST_F(ImportExportScreenTest, TheExecuteButtonFollowsTheTab)
{
    frmPort w;
    w.show();
    auto* tabs = find<QTabBar>(w, "tab1");
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(command(w, 1)->isEnabled());
    EXPECT_EQ(command(w, 2)->property("Tag").toString(), "IMPORT");
    EXPECT_TRUE(find<QGroupBox>(w, "fraPort_1")->isVisible());
    EXPECT_FALSE(find<QGroupBox>(w, "fraPort_0")->isVisible());
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(command(w, 1)->isEnabled());
    EXPECT_EQ(command(w, 2)->property("Tag").toString(), "EXPORT");
}

TEST_F(ImportExportScreenTest, AllAndNoneSelectAndClearEveryTable)
{
    frmPort w;
    w.show();
    auto* list = find<QListWidget>(w, "lstTables");
    click(w, 4);
    EXPECT_EQ(list->selectedItems().size(), list->count());
    click(w, 5);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    list->clear();
    click(w, 4);
    EXPECT_TRUE(m_prompts.requests.isEmpty());
}

TEST_F(ImportExportScreenTest, ExportingNothingOrWithoutAFileNameSaysWhy)
{
    frmPort w;
    w.show();
    click(w, 2);
    ASSERT_EQ(m_prompts.requests.size(), 1);
    EXPECT_EQ(m_prompts.requests[0].title, "Export Error");
    EXPECT_EQ(m_prompts.requests[0].text,
              "No table selected for export.\r\n\r\nYou must select at least one database\r\n"
              "table for the database export to work.");
    EXPECT_TRUE(m_dialogs.files.isEmpty());

    selectTable(w, "Tenant");
    m_dialogs.answers = {std::nullopt};
    click(w, 2);
    ASSERT_EQ(m_prompts.requests.size(), 2);
    EXPECT_EQ(m_prompts.requests[1].text, "The export was cancelled due to no file name being specified.");
    ASSERT_EQ(m_dialogs.files.size(), 1);
    EXPECT_TRUE(m_dialogs.files[0].save);
    EXPECT_EQ(m_dialogs.files[0].title, "Select Export File");
}

TEST_F(ImportExportScreenTest, AnExportTestedAndImportedGivesBackTheRows)
{
    const QStringList before = tenants();
    const QString file = AppPath + "database.csv";
    frmPort w;
    w.show();
    selectTable(w, "Tenant");
    selectTable(w, "Lease"); // empty: written as a table, no blocks
    m_dialogs.answers = {file};
    click(w, 2);
    EXPECT_EQ(status(w), "Status: Export completed.\nTotal Tables Written = 2\nTotal Records Written = 2\n");
    EXPECT_EQ(find<QProgressBar>(w, "pgbStatus")->value(), 100);
    EXPECT_TRUE(m_prompts.requests.isEmpty());

    find<QTabBar>(w, "tab1")->setCurrentIndex(1);
    m_dialogs.answers = {file};
    QTest::mouseClick(find<QPushButton>(w, "cmdImportFile"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>(w, "txtImportFile")->text(), file);
    EXPECT_EQ(m_dialogs.files.last().title, "Select Import File");
    EXPECT_FALSE(m_dialogs.files.last().save);

    ASSERT_TRUE(db_Execute("DELETE FROM Tenant"));
    click(w, 1);
    EXPECT_EQ(
        status(w),
        "Status: Import test succeeded ...\nTotal Tables  = 1\nTotal Records  = 2\nInvalid lines  = 0\n");
    EXPECT_TRUE(tenants().isEmpty()) << "a test changes nothing";

    click(w, 2);
    EXPECT_EQ(status(w), "Status: Import completed.\nTotal Tables  = 1\nTotal Records  = 2\n");
    EXPECT_EQ(tenants(), before);
    // Overwrite is on: a second import replaces the rows instead of doubling them.
    click(w, 2);
    EXPECT_EQ(tenants(), before);
    EXPECT_TRUE(m_prompts.requests.isEmpty());
    // Appended, the same rows are refused: their ids are in use.
    auto* append = find<QRadioButton>(w, "optOverwrite_0");
    QTest::mouseClick(append, Qt::LeftButton, {}, QPoint(8, append->height() / 2));
    click(w, 2);
    EXPECT_EQ(tenants(), before);
    ASSERT_EQ(m_prompts.requests.size(), 1);
    EXPECT_TRUE(m_prompts.requests[0].text.startsWith("2 of the 2 records of the import file were refused"))
        << m_prompts.requests[0].text.toStdString();
    EXPECT_TRUE(m_prompts.requests[0].text.contains("already used")) << m_prompts.requests[0].text.toStdString();
}

TEST_F(ImportExportScreenTest, TheScreenStaysOpenWhileAnExportRuns)
{
    // The export yields after every record, so the main window's exit or the title bar can ask the
    // screen to close mid-way; it must not, or the exit closes the database under the export.
    const QString file = AppPath + "database.csv";
    frmPort w;
    w.show();
    selectTable(w, "Tenant");
    m_dialogs.answers = {file};
    bool busy = false, closed = true;
    QTimer::singleShot(0, &w, [&] {
        busy = !command(w, 2)->isEnabled();
        closed = w.close();
    });
    click(w, 2);
    ASSERT_TRUE(busy) << "the close came while the export ran";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(status(w), "Status: Export completed.\nTotal Tables Written = 1\nTotal Records Written = 2\n");
    EXPECT_TRUE(w.close()) << "once done it closes";
}

TEST_F(ImportExportScreenTest, ABadFileIsReportedAndLoadsNothing)
{
    const QString file = AppPath + "bad.csv";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Fields\",\"IdTenant\",\"/Fields\"\r\n");
    f.close();
    frmPort w;
    w.show();
    find<QTabBar>(w, "tab1")->setCurrentIndex(1);
    find<QLineEdit>(w, "txtImportFile")->setText(file);
    click(w, 2);
    EXPECT_EQ(status(w), "Status: An error occured with the import file at line 1");
    ASSERT_EQ(m_prompts.requests.size(), 1);
    EXPECT_EQ(m_prompts.requests[0].title, "Import Error");
    EXPECT_EQ(tenants().size(), 2);
}

TEST_F(ImportExportScreenTest, TheScreenOpensOnce)
{
    QObject* first = OpenPortScreen();
    QObject* second = OpenPortScreen();
    EXPECT_EQ(first, second);
    delete first;
}
} // namespace
