// The linked files panel and the document template manager as a user drives them, on files the
// tests make in the fixture's program folder.
#include "PropertyTestBed.h"

#include "DialogScript.h"
#include "FileIcons.h"
#include "FileLinks.h"
#include "FileObjects.h"
#include "Globals.h"
#include "RecordTypes.h"
#include "frmBuilding.h"
#include "frmDBExplorer.h"
#include "frmDocMgmt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

namespace {
class FilesAndDocuments : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        notices = std::make_unique<NoticeRecorder>();
        building = insertRow("Building", "IdBuilding", {{"Address", "12 Oak Street"}, {"City", "Bath"}, {"State", "ME"}});
        insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}});
    }
    static QString makeFile(const QString& name, const QByteArray& bytes = "x")
    {
        QFile f(AppPath + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return AppPath + name;
    }
    void link(const QString& path)
    {
        QString p = path;
        ASSERT_TRUE(AttachFileObject(dbType::Building, building, p, false));
    }
    FileObjects* panel(const QString& tag = QStringLiteral("Building"))
    {
        auto* p = new FileObjects;
        p->setProperty("Tag", tag);
        p->resize(700, 420);
        p->SetRecord(dbType::Building, building);
        p->show();
        p->Refresh();
        return p;
    }
    static QStringList entries(FileObjects* p)
    {
        QStringList list;
        auto* files = p->findChild<QTreeWidget*>("lvwFile");
        for (int i = 0; i < files->topLevelItemCount(); ++i)
            list << files->topLevelItem(i)->text(0);
        return list;
    }
    static QStringList properties(FileObjects* p)
    {
        QStringList list;
        auto* rows = p->findChild<QTreeWidget*>("lvwProperties");
        for (int i = 0; i < rows->topLevelItemCount(); ++i)
            list << rows->topLevelItem(i)->text(0) + "=" + rows->topLevelItem(i)->text(1);
        return list;
    }
    static void dragBar(QWidget* bar, QPoint to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), bar->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        const QPointF local = bar->mapFromParent(to);
        QMouseEvent move(QEvent::MouseMove, local, bar->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local, bar->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    std::unique_ptr<NoticeRecorder> notices;
    int building = 0;
};

TEST_F(FilesAndDocuments, ThePanelListsTheRecordsFilesWithIconsAndMarksAMissingOne)
{
    link(makeFile("front.jpg", QByteArray(2048, 'j')));
    link(makeFile("lease.2008.final.txt"));
    link(AppPath + "gone.pdf");
    QString other = makeFile("elsewhere.txt");
    AttachFileObject(dbType::Unit, building + 1, other, false);
    FileObjects* p = panel();
    EXPECT_EQ(entries(p), QStringList({"front", "gone", "lease"}));
    auto* files = p->findChild<QTreeWidget*>("lvwFile");
    const QImage missing = MissingFileMark().toImage();
    EXPECT_NE(files->topLevelItem(0)->icon(0).pixmap(16, 16).toImage(), missing);
    EXPECT_EQ(files->topLevelItem(1)->icon(0).pixmap(16, 16).toImage(), missing);
    EXPECT_NE(files->topLevelItem(2)->icon(0).pixmap(16, 16).toImage(), missing);
    // The first entry is chosen after the refresh and its properties shown.
    EXPECT_EQ(properties(p), QStringList({"File Exists=Yes", "Full Path=" + AppPath + "front.jpg",
                                          "Database Type=Building", "Database Item=12 Oak Street, Bath ME",
                                          "File Size=2,048", "Read Only=No", "Hidden=No"}));
    files->setCurrentItem(files->topLevelItem(1));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->topLevelItem(1)).center());
    EXPECT_EQ(properties(p), QStringList({"File Exists=No"}));
    grab(p, "files_panel");

    // Delete unlinks the shown entry only; the host's refresh on the notice shows it.
    answers = {PromptAnswer::Yes};
    click(p, "cmdDelete");
    p->Refresh();
    EXPECT_EQ(entries(p), QStringList({"front", "lease"}));
    EXPECT_TRUE(p->findChild<QPushButton*>("cmdAdd")->isEnabled());
    delete p;
}

// With its last link deleted the panel shows no properties and leaves Delete nothing to ask about.
TEST_F(FilesAndDocuments, DeletingTheLastLinkClearsWhatThePanelShows)
{
    link(makeFile("front.jpg"));
    FileObjects* p = panel();
    ASSERT_EQ(entries(p), QStringList({"front"}));
    EXPECT_FALSE(properties(p).isEmpty());
    EXPECT_NE(p->SelectedId(), 0);
    answers = {PromptAnswer::Yes};
    click(p, "cmdDelete");
    p->Refresh();
    EXPECT_TRUE(entries(p).isEmpty());
    EXPECT_TRUE(properties(p).isEmpty());
    EXPECT_EQ(p->SelectedId(), 0);
    prompts.clear();
    click(p, "cmdDelete");
    EXPECT_TRUE(prompts.empty()) << promptTexts().join(" | ").toStdString();
    delete p;
}

TEST_F(FilesAndDocuments, DroppingThreeFilesAddsThreeLinksAndTheirNotices)
{
    FileObjects* p = panel();
    notices->notices.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(makeFile("a.txt")), QUrl::fromLocalFile(makeFile("b.gif")),
                  QUrl::fromLocalFile(makeFile("c.doc"))});
    QWidget* target = p->findChild<QTreeWidget*>("lvwFile")->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(notices->notices, QList<Notice>(4, Notice{dbType::FileObject, 1, 0}));
    p->Refresh();
    EXPECT_EQ(entries(p), QStringList({"a", "b", "c"}));
    EXPECT_EQ(db_GetResult("SELECT COUNT(*) FROM FileObject WHERE IsPic = 1").toInt(), 1);

    // Without an owner record the panel takes no drops and offers no commands.
    p->SetRecord(dbType::Building, 0);
    p->Refresh();
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(p->findChild<QPushButton*>("cmdAdd")->isEnabled());
    EXPECT_TRUE(entries(p).isEmpty());
    delete p;
}

TEST_F(FilesAndDocuments, TheSplitBarsKeepStoredPositionsAndClampWhenDragged)
{
    RegSetString(RegKey::Hollimar + "\\FileObjects\\Building", "vSplit", "0.9");
    FileObjects* p = panel();
    EXPECT_DOUBLE_EQ(p->VSplit(), 0.9);
    EXPECT_DOUBLE_EQ(p->HSplit(), 0.4);
    auto* v = p->findChild<QWidget*>("picV");
    auto* h = p->findChild<QWidget*>("picH");
    dragBar(v, QPoint(p->width() - 2, 10));
    EXPECT_DOUBLE_EQ(p->VSplit(), 0.75);
    dragBar(v, QPoint(1, 10));
    EXPECT_DOUBLE_EQ(p->VSplit(), 0.25);
    dragBar(h, QPoint(h->x() + 5, p->height() / 2));
    EXPECT_NEAR(p->HSplit(), 0.5, 0.01);
    dragBar(h, QPoint(h->x() + 5, p->height() - 1));
    EXPECT_DOUBLE_EQ(p->HSplit(), 0.75);
    // The file list ends left of the bar.
    EXPECT_LT(p->findChild<QWidget*>("lvwFile")->geometry().right(), v->x());
    delete p;
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\FileObjects\\Building", "vSplit", ""), QStringLiteral("0.25"));
    // The mortgage screen and the explorer keep theirs under the base key.
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\FileObjects", "vSplit", "none"), QStringLiteral("none"));
}

TEST_F(FilesAndDocuments, TheExplorerListsEveryLinkInShowAllMode)
{
    link(makeFile("front.jpg"));
    QString other = makeFile("deed.txt");
    AttachFileObject(dbType::Unit, 99, other, false);
    auto* explorer = new frmDBExplorer;
    auto* p = qobject_cast<FileObjects*>(explorer->LinkedFiles());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->ShowAll());
    EXPECT_EQ(entries(p), QStringList({"deed", "front"}));
    EXPECT_FALSE(p->findChild<QPushButton*>("cmdAdd")->isEnabled());
    QString third = makeFile("more.txt");
    AttachFileObject(dbType::Building, building, third, false);
    EXPECT_EQ(entries(p), QStringList({"deed", "front", "more"}));
    delete explorer;
}

TEST_F(FilesAndDocuments, TheManagerAddsATemplateWithAnApostropheAndTheBuildingMenuOffersIt)
{
    DialogScript dialogs;
    const QString path = makeFile("O'Brien lease.rtf", "{\\rtf1 <<Address>>}");
    dialogs.file = path;
    OpenScreen("frmDocMgmt");
    auto* manager = window<frmDocMgmt>("frmDocMgmt");
    ASSERT_TRUE(manager);
    auto* grd = control<QTreeWidget>(manager, "grd");
    EXPECT_EQ(grd->topLevelItem(0)->text(0), QStringLiteral("No Files Found."));
    EXPECT_FALSE(control<QPushButton>(manager, "cmdAction_2")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(manager, "chk_3")->isEnabled());
    click(manager, "cmdAction_1");
    EXPECT_EQ(dialogs.files.value(0).title, QStringLiteral("Select File"));
    EXPECT_EQ(db_GetResult("SELECT FilePath FROM Doc").toString(), path);
    ASSERT_EQ(grd->topLevelItemCount(), 1);
    EXPECT_EQ(grd->topLevelItem(0)->text(0), QStringLiteral("O'Brien lease"));
    EXPECT_EQ(manager->IdDocSelected(), 0);

    manager->ChooseRow(0);
    auto* buildings = control<QCheckBox>(manager, "chk_3");
    ASSERT_TRUE(buildings->isEnabled());
    EXPECT_FALSE(buildings->isChecked());
    buildings->click();
    EXPECT_TRUE(db_GetResult("SELECT selBuilding FROM Doc").toBool());
    EXPECT_FALSE(db_GetResult("SELECT selUnit FROM Doc").toBool());
    control<QCheckBox>(manager, "chkAssociateDocs")->setChecked(true);
    type(manager, "txtDocDirectory", AppPath + "Kept");
    grab(manager, "doc_manager");
    control<QTabWidget>(manager, "tab1")->setCurrentIndex(1);
    grab(manager, "doc_manager_options");
    manager->close();
    EXPECT_EQ(db_GetResult("SELECT DocDirectory FROM Configuration").toString(), AppPath + "Kept/");
    EXPECT_TRUE(db_GetResult("SELECT AssociateDocs FROM Configuration").toBool());

    OpenRecordEditor(dbType::Building, building);
    auto* editor = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(editor);
    auto* item = editor->findChild<QAction*>("mnuDocItem_1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("&1. O'Brien lease"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(editor->findChild<QAction*>("mnuDocSep1")->isVisible());
    EXPECT_FALSE(editor->findChild<QAction*>("mnuDocItem_0")->isVisible());
}

// An emptied folder box means the program's Docs folder, where the building's merged copies are
// then kept; a folder that cannot be written is refused and the window stays open.
TEST_F(FilesAndDocuments, TheManagerKeepsCopiesInDocsForAnEmptyFolderAndRefusesAnUnwritableOne)
{
    const QString path = makeFile("welcome.txt", "Welcome to <<Address>>");
    insertRow("Doc", "IdDoc", {{"Description", "Welcome"}, {"FilePath", path}, {"selBuilding", true}});
    makeFile("plain.txt");
    OpenScreen("frmDocMgmt");
    auto* manager = window<frmDocMgmt>("frmDocMgmt");
    ASSERT_TRUE(manager);
    control<QCheckBox>(manager, "chkAssociateDocs")->setChecked(true);
    type(manager, "txtDocDirectory", AppPath + "plain.txt/Kept");
    manager->close();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].text.contains(AppPath + "plain.txt/Kept/")) << prompts[0].text.toStdString();
    EXPECT_TRUE(manager->isVisible());
    EXPECT_EQ(db_GetResult("SELECT DocDirectory FROM Configuration").toString(), AppPath + "Docs");

    type(manager, "txtDocDirectory", "");
    manager->close();
    EXPECT_FALSE(manager->isVisible());
    EXPECT_EQ(db_GetResult("SELECT DocDirectory FROM Configuration").toString(), AppPath + "Docs/");

    OpenRecordEditor(dbType::Building, building);
    auto* editor = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(editor);
    auto* item = editor->findChild<QAction*>("mnuDocItem_1");
    ASSERT_TRUE(item);
    item->trigger();
    // Merged with the unit shown and its building.
    const QString kept = AppPath + "Docs/Welcome - 12 Oak Street 1A.txt";
    EXPECT_TRUE(QFile::exists(kept)) << QDir(AppPath + "Docs").entryList().join(", ").toStdString();
    EXPECT_EQ(db_GetResult("SELECT FilePath FROM FileObject WHERE dbType = 29").toString(), kept);
}
// A template clicked and unhighlighted again by a Ctrl+click is no longer chosen: Delete removes
// nothing and its association boxes are off.
TEST_F(FilesAndDocuments, TheManagerActsOnNoTemplateOnceItsHighlightIsGone)
{
    const int doc = insertRow("Doc", "IdDoc", {{"Description", "Welcome"}, {"FilePath", makeFile("welcome.txt")}});
    OpenScreen("frmDocMgmt");
    auto* manager = window<frmDocMgmt>("frmDocMgmt");
    ASSERT_TRUE(manager);
    auto* grd = control<QTreeWidget>(manager, "grd");
    const QPoint at = grd->visualItemRect(grd->topLevelItem(0)).center();
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(manager->IdDocSelected(), doc);
    QTest::mouseClick(grd->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_TRUE(grd->selectedItems().isEmpty());
    EXPECT_EQ(manager->IdDocSelected(), 0);
    EXPECT_FALSE(control<QPushButton>(manager, "cmdAction_3")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(manager, "chk_3")->isEnabled());
    ConfirmDelete = false;
    QTest::mouseClick(control<QPushButton>(manager, "cmdAction_3"), Qt::LeftButton);
    EXPECT_EQ(db_CountWhere("Doc", "IdDoc = ?", {doc}), 1);
}

} // namespace
