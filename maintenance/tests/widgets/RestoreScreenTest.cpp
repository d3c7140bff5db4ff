// The restore screen driven as a user drives it, over archives written by the suite's own backup.
#include "BaRConfig.h"
#include "FileIcons.h"
#include "TreeHelpers.h"
#include "WindowPositions.h"
#include "WizardFixture.h"
#include "frmRestore.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QStyle>
#include <QTreeWidget>

namespace {
class RestoreScreenTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        DbFolder = AppPath + "db/";
        ASSERT_TRUE(QDir().mkpath(DbFolder));
        backups = AppPath + "backups";
        ASSERT_TRUE(QDir().mkpath(backups));
        BaRConfig record = BaRConfig::defaults();
        record.BackupPath = backups;
        ASSERT_TRUE(BaR_SaveConfig(record));

        const QStringList names = {"data/db/Moravex.mdb", "data/db/Version", "data/x/db/notes.txt",
                                   "data/docs/lease.doc", "data/docs/lease.doc.bak"};
        for (const QString& name : names)
            sources << write(name, name.toUtf8().repeated(3));
        QString result;
        for (const QString& s : sources)
            ASSERT_TRUE(BaR_Backup_File(backups + "/Moravex.0.mvb", s, BaRFileKind::LinkedFile, result));
        ASSERT_TRUE(BaR_Backup_File(backups + "/Moravex.1.mvb", sources[3], BaRFileKind::Document, result));
    }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(AppPath + name).absolutePath());
        QFile f(AppPath + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return AppPath + name;
    }
    template <typename T> T* find(const QString& name) const
    {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QTreeWidgetItem* node(const QString& path) const
    {
        return Tree_FindNode(find<QTreeWidget>("trvFiles"), path, Qt::CaseSensitive);
    }
    bool ticked(const QString& path) const
    {
        QTreeWidgetItem* n = node(path);
        return n && n->checkState(0) == Qt::Checked;
    }
    // Makes the node current and ticks or unticks it with the space bar, as a user does.
    void toggle(const QString& path) const
    {
        auto* tree = find<QTreeWidget>("trvFiles");
        QTreeWidgetItem* n = node(path);
        ASSERT_NE(n, nullptr) << path.toStdString();
        tree->setCurrentItem(n);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Space);
    }
    void clickLine(QTreeWidget* list, int row) const
    {
        QTreeWidgetItem* line = list->topLevelItem(row);
        ASSERT_NE(line, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
    }
    // On its round mark: the button takes clicks on its mark and caption only.
    void choose(const QString& name) const
    {
        auto* option = find<QRadioButton>(name);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        EXPECT_TRUE(option->isChecked()) << name.toStdString();
    }
    void clickTab(int index) const
    {
        auto* tabs = find<QTabBar>("tab1");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QTest::qWait(20); // the newly shown frame lays out
    }
    frmRestore* open()
    {
        frmRestore* screen = NewRestoreScreen();
        window = screen;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen));
        return screen;
    }

    QString backups;
    QStringList sources;
};
} // namespace

// A damaged archive that a backup run set aside is listed, says so, and can be opened.
TEST_F(RestoreScreenTest, ADamagedArchiveSetAsideIsListedAsSuch)
{
    QFile whole(backups + "/Moravex.0.mvb");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    QFile cut(backups + "/Moravex.0.damaged.mvb");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 10));
    cut.close();
    frmRestore* screen = open();
    auto* list = find<QTreeWidget>("lstArchives");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith("Database backed up: "));
    EXPECT_TRUE(list->topLevelItem(0)->text(0).endsWith(" (damaged)"));
    // Read whole at the size the screen opens at, not cut short before it says so.
    const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(0)) + icon + 12,
              list->viewport()->width());
    EXPECT_FALSE(list->topLevelItem(1)->text(0).contains("damaged"));
    clickLine(list, 0);
    EXPECT_EQ(screen->Entries().size(), 5) << "every header, the cut entry marked damaged";
}

TEST_F(RestoreScreenTest, AFolderTickedInTheTreeRestoresItsFilesToAnotherFolder)
{
    frmRestore* screen = open();
    EXPECT_EQ(find<QLabel>("lblPath")->text(), "Path: " + backups);
    auto* list = find<QTreeWidget>("lstArchives");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith("Database backed up: "));
    EXPECT_FALSE(list->topLevelItem(0)->text(0).contains("damaged"));
    EXPECT_EQ(find<QLabel>("lblArchive")->text(), "No archive file selected");

    click(find<QPushButton>("cmdAction_3"));
    EXPECT_EQ(script.texts(), QStringList({"An archive file has not been selected."}));

    clickLine(list, 0);
    EXPECT_EQ(find<QLabel>("lblArchive")->text(), "Archive: " + backups + "/Moravex.0.mvb");
    ASSERT_EQ(screen->Entries().size(), 5);
    EXPECT_NE(node("/"), nullptr);
    EXPECT_TRUE(node("/")->isExpanded());

    // The folder's subtree follows its tick; a folder of the same name elsewhere, and a file whose
    // name begins with a ticked file's name, do not.
    toggle(AppPath + "data/db/");
    EXPECT_TRUE(ticked(sources[0]));
    EXPECT_TRUE(ticked(sources[1]));
    EXPECT_FALSE(ticked(sources[2]));
    toggle(sources[3]);
    EXPECT_TRUE(ticked(sources[3]));
    EXPECT_FALSE(ticked(sources[4]));
    click(find<QPushButton>("cmdAction_4"));
    QTest::qWait(50);
    window->grab().save("/tmp/frmRestore_data.png");

    clickTab(1);
    EXPECT_TRUE(find<QFrame>("fraOptions")->isVisible());
    EXPECT_FALSE(find<QFrame>("fraData")->isVisible());
    EXPECT_FALSE(find<QLineEdit>("txtAltPath")->isEnabled());
    choose("optAltPath_1");
    auto* alt = find<QLineEdit>("txtAltPath");
    ASSERT_TRUE(alt->isEnabled());
    QTest::keyClicks(alt, AppPath + "restored");
    window->grab().save("/tmp/frmRestore_options.png");

    script.clear();
    answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    click(find<QPushButton>("cmdAction_3"));
    ASSERT_EQ(promptTitles(), QStringList({"Restore Initiated", "Restore Completed"}));
    const QString confirm = script.texts()[0];
    EXPECT_TRUE(confirm.contains("Total files in found in archive : 5\r\n"
                                 "Total files attempting to restore : 3\r\n"));
    EXPECT_TRUE(confirm.contains("Restore will be redirected to " + AppPath + "restored"));
    EXPECT_TRUE(confirm.contains("\r\n" + AppPath + "restored" + sources[3] + "\r\n"));
    EXPECT_TRUE(script.texts()[1].contains("Files attempted for restore : 3\r\n"
                                           "Files successfully restored : 3\r\n"
                                           "Percent Successful: 100%"));
    for (int i : {0, 1, 3})
        EXPECT_EQ(contents(AppPath + "restored" + sources[i]), contents(sources[i]));
    EXPECT_FALSE(QFile::exists(AppPath + "restored" + sources[2]));
    EXPECT_FALSE(QFile::exists(AppPath + "restored" + sources[4]));
    EXPECT_EQ(databaseEntry(), "<none>"); // not linked unless asked
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(RestoreScreenTest, ExpandingAndCollapsingKeepTheTicksAndOnlyTheTickedFilesAreRestored)
{
    open();
    clickLine(find<QTreeWidget>("lstArchives"), 0);
    toggle(AppPath + "data/docs/");
    toggle(sources[4]);
    toggle(sources[1]);
    ASSERT_TRUE(ticked(sources[3]));
    ASSERT_FALSE(ticked(sources[4]));
    ASSERT_TRUE(ticked(sources[1]));

    // By the buttons and by a folder's own expander: the folder icons change, the ticks do not.
    click(find<QPushButton>("cmdAction_5"));
    click(find<QPushButton>("cmdAction_4"));
    node(AppPath + "data/docs/")->setExpanded(false);
    node(AppPath + "data/docs/")->setExpanded(true);
    node(AppPath + "data/")->setExpanded(false);
    node(AppPath + "data/")->setExpanded(true);
    const QList<bool> expected = {false, true, false, true, false};
    for (int i = 0; i < sources.size(); ++i)
        EXPECT_EQ(ticked(sources[i]), expected[i]) << sources[i].toStdString();
    EXPECT_TRUE(ticked(AppPath + "data/docs/"));

    clickTab(1);
    choose("optAltPath_1");
    QTest::keyClicks(find<QLineEdit>("txtAltPath"), AppPath + "restored");
    answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    click(find<QPushButton>("cmdAction_3"));
    ASSERT_EQ(promptTitles(), QStringList({"Restore Initiated", "Restore Completed"}));
    for (int i = 0; i < sources.size(); ++i)
        EXPECT_EQ(QFile::exists(AppPath + "restored" + sources[i]), expected[i])
            << sources[i].toStdString();
}

TEST_F(RestoreScreenTest, DetailsSkippingAndTheRefusalsOfTheStart)
{
    frmRestore* screen = open();
    auto* list = find<QTreeWidget>("lstArchives");
    clickLine(list, 1);
    ASSERT_EQ(screen->Entries().size(), 1);

    click(find<QPushButton>("cmdAction_3"));
    EXPECT_EQ(script.texts(), QStringList({"No files were selected for restore."}));

    // The details of a file node on a double-click.
    script.clear();
    auto* tree = find<QTreeWidget>("trvFiles");
    click(find<QPushButton>("cmdAction_4"));
    QTest::qWait(20); // the expanded tree lays out
    QTreeWidgetItem* file = node(sources[3]);
    ASSERT_NE(file, nullptr);
    tree->scrollToItem(file);
    // A widget's double-click in the test kit of Qt is the second click alone: the first comes before.
    const QPoint at = tree->visualItemRect(file).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(promptTitles(), QStringList({"Archived File Information"}));
    EXPECT_EQ(script.texts()[0], "Selected File Details:\r\n\r\nPath : " + sources[3] +
                                     "\r\nSize  : 57 bytes\r\nDate : " + screen->Entries()[0].FileDate +
                                     "\r\nType : AutoFill Document\r\n\r\nPress OK to Continue");

    // Every ticked file already there and the skip mode: nothing is written.
    script.clear();
    write("data/docs/lease.doc", "current");
    click(find<QPushButton>("cmdAction_6"));
    EXPECT_TRUE(ticked("/"));
    answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    click(find<QPushButton>("cmdAction_3"));
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[0].contains("Existing files will be skipped.\r\n"
                                           "Files will be restored to original location.\r\n"));
    EXPECT_TRUE(script.texts()[1].contains("Files successfully restored : 0\r\nPercent Successful: 0%"));
    EXPECT_EQ(contents(sources[3]), "current");

    // Another folder with no archives: the list empties, the archive chosen before stays.
    script.clear();
    folders.answers = {AppPath + "db"};
    choose("optLocation_1");
    click(find<QPushButton>("cmdSelDir"));
    EXPECT_EQ(find<QLabel>("lblPath")->text(), "Path: " + AppPath + "db");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(screen->Archive(), backups + "/Moravex.1.mvb");
    EXPECT_TRUE(ticked(sources[3]));
}

TEST_F(RestoreScreenTest, ArchivedPathsBecomeFolderAndFileNodesWithTheirImages)
{
    frmRestore* screen = open();
    screen->Tree_AddPath("C:\\Data\\db\\Moravex.mdb  ", 1);
    screen->Tree_AddPath("/a/b.doc", 2);
    screen->Tree_AddPath("/a/c.DOC", 3);
    screen->Tree_AddPath("/a/B.doc", 4);
    screen->Tree_AddPath("/a/b.doc", 5);
    screen->Tree_AddPath("/a/README", 6);
    screen->Tree_AddPath("/a/Version", 7);
    screen->Tree_AddPath("relative/x.txt", 8);

    QTreeWidgetItem* drive = node("C:/");
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->text(0), "C:");
    EXPECT_TRUE(drive->isExpanded());
    ASSERT_NE(node("C:/Data/"), nullptr);
    EXPECT_FALSE(node("C:/Data/")->isExpanded());
    QTreeWidgetItem* db = node("C:/Data/db/Moravex.mdb");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->parent(), node("C:/Data/db/"));
    EXPECT_EQ(db->data(0, frmRestore::TagRole).toString(), "1");

    // Names that differ in case are two files here; the same path twice gives one node.
    EXPECT_EQ(node("/a/")->childCount(), 5);
    EXPECT_EQ(node("/a/b.doc")->data(0, frmRestore::TagRole).toString(), "2");
    EXPECT_EQ(node("/a/B.doc")->data(0, frmRestore::TagRole).toString(), "4");
    // A path that cannot be restored still shows, at the top, under its own text.
    ASSERT_NE(node("relative/x.txt"), nullptr);
    EXPECT_EQ(node("relative/x.txt")->parent(), nullptr);

    // One image per extension, whatever its case; the database files have the database's.
    const ImageList& iml = screen->Images();
    auto imageOf = [&](const QString& path) {
        const qint64 key = node(path)->icon(0).cacheKey();
        for (int i = 1; i <= iml.count(); ++i)
            if (iml.icon(i).cacheKey() == key)
                return i;
        return 0;
    };
    EXPECT_EQ(imageOf("C:/Data/db/Moravex.mdb"), 1);
    EXPECT_EQ(imageOf("/a/Version"), 1);
    EXPECT_EQ(imageOf("/a/README"), 4);
    const int doc = imageOf("/a/b.doc");
    EXPECT_EQ(imageOf("/a/c.DOC"), doc);
    if (doc != 4) {
        EXPECT_EQ(doc, 5);
        EXPECT_EQ(iml.key(doc), "DOC");
    }
    // Whatever icon theme the desktop has, or none, every node shows an image that draws.
    Tree_ForEach(find<QTreeWidget>("trvFiles"), [](QTreeWidgetItem* n) {
        EXPECT_TRUE(IconDrawsSomething(n->icon(0))) << n->text(0).toStdString();
    });
}

TEST_F(RestoreScreenTest, CommandsPressedWhileARestoreRunsNeitherStartAnotherNorCloseTheScreen)
{
    frmRestore* screen = open();
    clickLine(find<QTreeWidget>("lstArchives"), 0);
    click(find<QPushButton>("cmdAction_6"));
    clickTab(1);
    choose("optAltPath_1");
    QTest::keyClicks(find<QLineEdit>("txtAltPath"), AppPath + "restored");

    // Runs at the restore's first yield to the event loop.
    bool pressed = false;
    QTimer::singleShot(0, screen, [&] {
        pressed = true;
        EXPECT_TRUE(screen->IsRestoring());
        EXPECT_FALSE(find<QPushButton>("cmdAction_3")->isEnabled());
        EXPECT_FALSE(find<QPushButton>("cmdAction_1")->isEnabled());
        screen->close();
    });
    answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    click(find<QPushButton>("cmdAction_3"));
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(screen->IsRestoring());
    EXPECT_TRUE(screen->isVisible());
    ASSERT_EQ(promptTitles(), QStringList({"Restore Initiated", "Restore Completed"}));
    EXPECT_TRUE(script.texts()[1].contains("Files successfully restored : 5\r\n"));
    EXPECT_TRUE(find<QPushButton>("cmdAction_3")->isEnabled());
}

TEST_F(RestoreScreenTest, TheFirstOpeningIsSizedForOneTabNotBoth)
{
    frmRestore* screen = open();
    const QSize design = DesignSize(screen);
    EXPECT_GE(screen->width(), design.width());
    EXPECT_GE(screen->height(), design.height());
    // The hidden Options frame adds nothing to the height.
    EXPECT_LE(screen->height(), std::max(screen->minimumHeight(), screen->sizeHint().height()));
}
