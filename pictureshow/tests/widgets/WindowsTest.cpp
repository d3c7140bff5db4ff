// The show's windows as a user drives them: start-up, the show window with its menus, full
// screen, the picture selection and the settings dialog.
#include "ShowTestBed.h"

#include "Globals.h"
#include "Registry.h"
#include "ShowLook.h"
#include "Twips.h"
#include "frmConfigureVG.h"
#include "frmFullScreen.h"
#include "frmUserSelectPics.h"
#include "frmVistaglen.h"
#include "mVistaglen.h"
#include "mvNav.h"
#include "mvPicture.h"
#include "mvThumbs.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
class WindowsTest : public ShowTestBed {
protected:
    QStringList threePictures()
    {
        return {makePicture("beach.jpg", 120, 80, Qt::darkBlue), makePicture("house.png", 80, 120, Qt::darkRed),
                makePicture("plan.bmp", 64, 64, Qt::darkGreen)};
    }
    void listPictures(const QStringList& paths)
    {
        for (int i = 0; i < paths.size(); ++i)
            PictureList.append({QStringLiteral("Picture %1").arg(i + 1), paths[i]});
    }
    static QAction* action(QWidget* window, const char* name)
    {
        auto* a = window->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    template <typename T> static T* child(QWidget* window, const char* name)
    {
        auto* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QPushButton* command(QWidget* window, const QString& tag)
    {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->property("Tag").toString() == tag)
                return button;
        ADD_FAILURE() << "no command " << tag.toStdString();
        return nullptr;
    }
    frmVistaglen* openShow()
    {
        frmVistaglen* show = frmVistaglen::OpenShow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(show));
        return show;
    }
};

TEST_F(WindowsTest, StartUpWithAListOpensTheShowWithoutOneTheSelection)
{
    const QStringList paths = threePictures();
    const QString list = folder.filePath("vg.ini");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Moravex Vistaglen - 12 Oak Street\r\nBeach|%1\r\nHouse|%2\r\nPlan|%3\r\n")
                   .arg(paths[0], paths[1], paths[2])
                   .toUtf8());
    file.close();
    SetAppPathForTests(folder.path());

    Main({QStringLiteral("/loadfile=") + list});
    auto* show = topLevel<frmVistaglen>("frmVistaglen");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Thumbs()->ThumbCount(), 3);
    EXPECT_EQ(show->Thumbs()->Thumb(2)->toolTip(), QStringLiteral("House"));
    EXPECT_EQ(show->View()->PictureFile(), paths[0]);
    EXPECT_EQ(show->View()->Caption(), QStringLiteral("Beach"));
    closeAllWindows();

    // A blank in place of "=" leaves the switch empty.
    Main({QStringLiteral("/loadfile"), list});
    EXPECT_EQ(topLevel<frmVistaglen>("frmVistaglen"), nullptr);
    EXPECT_NE(topLevel<frmUserSelectPics>("frmUserSelectPics"), nullptr);
    SetAppPathForTests(QString());
}

TEST_F(WindowsTest, FirstShowHasEveryViewAndTheBarRunsTheShowWithTheMenu)
{
    listPictures(threePictures());
    frmVistaglen* show = openShow();
    EXPECT_EQ(show->windowTitle(), QStringLiteral("Moravex Vistaglen"));
    EXPECT_TRUE(show->Thumbs()->isVisible());
    EXPECT_TRUE(show->Nav()->isVisible());
    EXPECT_TRUE(show->View()->ShowInfo());
    EXPECT_TRUE(show->View()->ShowScrollBars());
    EXPECT_FALSE(action(show, "mnuRunShow")->isChecked());
    EXPECT_FALSE(action(show, "mnuFitPicture")->isChecked());
    EXPECT_EQ(show->Thumbs()->TimerDelay(), 10);
    grab(show, QStringLiteral("showwindow"));

    QTest::mouseClick(show->Nav()->Button(4), Qt::LeftButton); // Start Show
    EXPECT_TRUE(action(show, "mnuRunShow")->isChecked());
    EXPECT_TRUE(show->Thumbs()->TimerEnable());
    EXPECT_FALSE(show->Nav()->Button(4)->isEnabled());
    action(show, "mnuRunShow")->trigger(); // the menu stops it again
    EXPECT_FALSE(show->Thumbs()->TimerEnable());
    EXPECT_TRUE(show->Nav()->Button(4)->isEnabled());

    QTest::mouseClick(show->Nav()->Button(6), Qt::LeftButton); // Last Picture
    EXPECT_EQ(show->Thumbs()->CurrentIndex(), 3);
    EXPECT_EQ(show->View()->Caption(), QStringLiteral("Picture 3"));

    action(show, "mnuFitPicture")->trigger();
    EXPECT_TRUE(show->View()->FitPicture());
}

TEST_F(WindowsTest, ViewSwitchesGiveTheRoomToThePicture)
{
    listPictures(threePictures());
    frmVistaglen* show = openShow();
    const QRect before = show->View()->geometry();
    action(show, "mnuViewThumbs")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(show->Thumbs()->isVisible());
    EXPECT_EQ(show->View()->y(), 1);
    EXPECT_EQ(show->View()->height(), before.height() + show->Thumbs()->height());
    action(show, "mnuViewNav")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(show->View()->height(), before.height() + show->Thumbs()->height() + show->Nav()->height());
    action(show, "mnuViewTitle")->trigger();
    action(show, "mnuViewScrollBars")->trigger();
    EXPECT_FALSE(show->View()->ShowInfo());
    EXPECT_FALSE(show->View()->ShowScrollBars());

    // Closing stores the switches for the next start.
    show->close();
    EXPECT_EQ(RegGetString(VgKey::ViewSwitches, QStringLiteral("ViewThumbs"), QString()), QStringLiteral("False"));
    EXPECT_EQ(RegGetString(VgKey::ViewSwitches, QStringLiteral("ViewNav"), QString()), QStringLiteral("False"));
    EXPECT_EQ(RegGetString(VgKey::ViewSwitches, QStringLiteral("RunShow"), QString()), QStringLiteral("False"));
    listPictures(threePictures());
    frmVistaglen* again = openShow();
    EXPECT_FALSE(again->Thumbs()->isVisible());
    EXPECT_FALSE(again->View()->ShowInfo());
}

TEST_F(WindowsTest, HelpAndAboutAnswerWithoutBlockingAndTheWindowKeepsItsLeastSize)
{
    SetAppPathForTests(folder.path()); // no help file there
    listPictures(threePictures());
    frmVistaglen* show = openShow();
    action(show, "mnuAbout")->trigger();
    for (const char* item : {"mnuHelpContents", "mnuHelpQuickStart", "mnuHelpSearch"})
        action(show, item)->trigger();
    EXPECT_EQ(prompts.size(), 3); // each says that no help is installed
    show->resize(50, 50);
    EXPECT_GE(show->width(), TwipsToPixelsX(5280, show));
    EXPECT_GE(show->height(), TwipsToPixelsY(5235, show));
    SetAppPathForTests(QString());
}

TEST_F(WindowsTest, PicturePropertiesTellTheSizes)
{
    const QString path = makePicture("kitchen.png", 120, 80);
    PictureList.append({QStringLiteral("Kitchen"), path});
    frmVistaglen* show = openShow();
    action(show, "mnuPicProperties")->trigger();
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].title, QStringLiteral("Picture Information"));
    EXPECT_EQ(prompts[0].kind, PromptKind::Information);
    const QString size = QString::number(QFileInfo(path).size());
    EXPECT_EQ(prompts[0].text,
              QStringLiteral("Properties of currently displayed picture:\r\n\r\nDescription  -  Kitchen\r\n"
                             "File Path  -  %1\r\nDimensions (w x h) -  120 x 80\r\nFile Size  -  %2")
                  .arg(path, size.size() > 3 ? size.left(size.size() - 3) + "," + size.right(3) : size));

    // The file gone meanwhile: the message without a size.
    QFile::remove(path);
    action(show, "mnuPicProperties")->trigger();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_FALSE(prompts[1].text.contains(QStringLiteral("File Size")));
}

TEST_F(WindowsTest, FullScreenIsModalAndAnyKeyReturnsToTheCurrentPicture)
{
    PictureShowSettings.FSViewNav = true;
    const QStringList paths = threePictures();
    listPictures(paths);
    frmVistaglen* show = openShow();
    show->SetRunShow(true);
    action(show, "mnuFullScreen")->trigger();
    auto* full = topLevel<frmFullScreen>("frmFullScreen");
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(FullScreenActive);
    EXPECT_TRUE(full->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), full);
    EXPECT_TRUE(full->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(full->View()->PictureFile(), paths[0]);
    EXPECT_TRUE(full->Nav()->isVisible());
    EXPECT_TRUE(full->Nav()->Button(3)->isEnabled()); // the show was running
    grab(full, QStringLiteral("fullscreen"));

    // Two pictures on, one by the bar and one by the timer: both land in the full-screen view.
    QTest::mouseClick(full->Nav()->Button(5), Qt::LeftButton);
    show->Thumbs()->SetTimerDelay(0);
    show->Thumbs()->tmrShow_Timer();
    EXPECT_EQ(full->View()->PictureFile(), paths[2]);
    EXPECT_EQ(full->View()->Caption(), QStringLiteral("Picture 3"));
    EXPECT_EQ(show->View()->PictureFile(), paths[0]);
    QTest::mouseClick(full->Nav()->Button(5), Qt::LeftButton); // at the last: nothing
    QTest::mouseClick(full->Nav()->Button(3), Qt::LeftButton); // Stop Show
    EXPECT_FALSE(action(show, "mnuRunShow")->isChecked());
    EXPECT_TRUE(show->Nav()->Button(4)->isEnabled());

    // The picture holds the window's focus, so a key typed there closes it.
    EXPECT_EQ(full->focusWidget(), full->View());
    QTest::keyClick(full->focusWidget(), Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(topLevel<frmFullScreen>("frmFullScreen"), nullptr);
    EXPECT_FALSE(FullScreenActive);
    EXPECT_EQ(show->View()->PictureFile(), paths[2]);
    EXPECT_EQ(show->View()->Caption(), QStringLiteral("Picture 3"));
    EXPECT_EQ(show->Thumbs()->CurrentIndex(), 3);
}

TEST_F(WindowsTest, FullScreenWithoutBarShowsOnlyThePicture)
{
    listPictures(threePictures());
    frmVistaglen* show = openShow();
    action(show, "mnuFullScreen")->trigger();
    auto* full = topLevel<frmFullScreen>("frmFullScreen");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->Nav()->isVisible());
    EXPECT_EQ(full->View()->geometry(), full->rect());
    QTest::keyClick(full, Qt::Key_Space); // a key on the window itself, away from the picture
    QApplication::processEvents();
    EXPECT_FALSE(FullScreenActive);
    EXPECT_EQ(show->View()->PictureFile(), PictureList[0].FilePath);
}

TEST_F(WindowsTest, SelectionCapsItsListAndOkOpensTheShow)
{
    for (int i = 1; i <= 30; ++i)
        makePicture(QStringLiteral("room%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    makePicture("notes.txt.jpg"); // a picture all the same
    makePicture("scan.png");           // not among the picture types offered
    makePicture("LOUD.JPG");
    QFile(folder.filePath("notes.txt")).open(QIODevice::WriteOnly);
    RegSetString(VgKey::Selection, QStringLiteral("LastDirectory"), folder.path());
    frmUserSelectPics* window = frmUserSelectPics::Setup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->Folder(), folder.path());
    auto* files = child<QListWidget>(window, "filSel");
    auto* selected = child<QListWidget>(window, "lstSelected");
    EXPECT_EQ(files->count(), 32);
    grab(window, QStringLiteral("selection"));

    QTest::mouseClick(command(window, QStringLiteral("ADD_ALL")), Qt::LeftButton);
    EXPECT_EQ(selected->count(), 25);
    EXPECT_EQ(selected->item(0)->text(), folder.filePath("LOUD.JPG"));
    EXPECT_EQ(selected->item(1)->text(), folder.filePath("notes.txt.jpg"));
    QTest::mouseClick(command(window, QStringLiteral("REMOVE_ALL")), Qt::LeftButton);
    EXPECT_EQ(selected->count(), 0);

    // The same file by the button and by a double-click: one entry.
    files->setCurrentRow(4); // room03
    QTest::mouseClick(command(window, QStringLiteral("ADD_ONE")), Qt::LeftButton);
    const QRect row = files->visualItemRect(files->item(4));
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(selected->count(), 1);
    for (int i : {6, 8}) { // room05, room07
        files->setCurrentRow(i);
        window->Add_Selected_FileItem();
    }
    EXPECT_TRUE(window->FileItem_Exists(folder.filePath("room07.jpg")));
    EXPECT_FALSE(window->FileItem_Exists(folder.filePath("ROOM07.jpg")));
    selected->setCurrentRow(1); // room05
    QTest::mouseClick(command(window, QStringLiteral("REMOVE_ONE")), Qt::LeftButton);
    files->setCurrentRow(10); // room09
    window->Add_Selected_FileItem();
    ASSERT_EQ(selected->count(), 3);

    QTest::mouseClick(command(window, QStringLiteral("OK")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(topLevel<frmUserSelectPics>("frmUserSelectPics"), nullptr);
    auto* show = topLevel<frmVistaglen>("frmVistaglen");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->Thumbs()->ThumbCount(), 3);
    EXPECT_EQ(PictureList[0].Description, QStringLiteral("room03"));
    EXPECT_EQ(PictureList[1].Description, QStringLiteral("room07"));
    EXPECT_EQ(PictureList[2].FilePath, folder.filePath("room09.jpg"));
    EXPECT_EQ(RegGetString(VgKey::Selection, QStringLiteral("LastDirectory"), QString()), folder.path());
}

TEST_F(WindowsTest, SelectionFallsBackToTheProgramFolderAndRemembersOnlyWhenTicked)
{
    SetAppPathForTests(folder.path());
    RegSetString(VgKey::Selection, QStringLiteral("LastDirectory"), folder.filePath("unmounted/photos"));
    frmUserSelectPics* window = frmUserSelectPics::Setup();
    EXPECT_EQ(window->Folder(), folder.path());
    QDir(folder.path()).mkdir(QStringLiteral("photos"));
    EXPECT_TRUE(window->SetFolder(folder.filePath("photos")));
    child<QCheckBox>(window, "chkRecallDirectory")->setChecked(false);
    QTest::mouseClick(command(window, QStringLiteral("CANCEL")), Qt::LeftButton);
    EXPECT_EQ(topLevel<frmVistaglen>("frmVistaglen"), nullptr);
    EXPECT_EQ(RegGetString(VgKey::Selection, QStringLiteral("LastDirectory"), QString()), folder.filePath("photos"));
    EXPECT_EQ(RegGetString(VgKey::Selection, QStringLiteral("RecallDirectory"), QString()), QStringLiteral("False"));
    frmUserSelectPics* next = frmUserSelectPics::Setup();
    EXPECT_EQ(next->Folder(), folder.path()); // the program's folder, not the remembered one
    SetAppPathForTests(QString());
}

TEST_F(WindowsTest, SettingsDefaultsAndOkReapplyToTheOpenShow)
{
    listPictures(threePictures());
    frmVistaglen* show = openShow();
    action(show, "mnuConfigure")->trigger();
    frmConfigureVG* dialog = frmConfigureVG::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vistaglen Configuration"));
    auto* delay = child<QScrollBar>(dialog, "scrDelay");
    auto* delayLabel = child<QLabel>(dialog, "lblDelay");
    EXPECT_EQ(delayLabel->text(), QStringLiteral("Delay: 10 sec"));
    delay->setValue(15);
    EXPECT_EQ(delayLabel->text(), QStringLiteral("Delay: 15 sec"));
    delay->setValue(500);
    EXPECT_EQ(delay->value(), 120);
    delay->setValue(0);
    EXPECT_EQ(delay->value(), 1);
    grab(dialog, QStringLiteral("settings"));

    // Cancel after changes: nothing stored, nothing applied.
    child<QCheckBox>(dialog, "chkZoomEnabled")->setChecked(false);
    QTest::mouseClick(command(dialog, QStringLiteral("CANCEL")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frmConfigureVG::Instance(), nullptr);
    EXPECT_TRUE(PictureShowSettings.AllowZoom);
    EXPECT_EQ(RegGetString(VgKey::Preferences, QStringLiteral("AllowZoom"), QStringLiteral("unset")),
              QStringLiteral("unset"));

    dialog = frmConfigureVG::Setup(show);
    QTest::mouseClick(command(dialog, QStringLiteral("DEFAULTS")), Qt::LeftButton);
    EXPECT_EQ(PictureShowSettings.BGColor, 0xC0C0C0u); // nothing stored before OK
    child<QScrollBar>(dialog, "scrDelay")->setValue(4);
    child<QCheckBox>(dialog, "chkMaintainAspect")->setChecked(false);
    QTest::mouseClick(command(dialog, QStringLiteral("OK")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(PictureShowSettings.BGColor, ShowColor::Rgb(224, 224, 224));
    EXPECT_EQ(PictureShowSettings.Color, 0x80000012u);
    EXPECT_EQ(ReadShowSettings(), PictureShowSettings);
    EXPECT_EQ(show->View()->BackColor(), ShowColor::Rgb(224, 224, 224));
    EXPECT_EQ(show->View()->ForeColor(), 0x80000012u);
    EXPECT_FALSE(show->View()->KeepAspect());
    EXPECT_EQ(show->Thumbs()->TimerDelay(), 4);
}

TEST_F(WindowsTest, SettingsColourAndFontComeFromTheCommonDialogs)
{
    PictureShowSettings.Font.Size = 9;
    frmConfigureVG* dialog = frmConfigureVG::Setup();
    dialogs.color = QColor(10, 20, 30);
    QTest::mouseClick(child<QPushButton>(dialog, "cmdBGColor"), Qt::LeftButton);
    EXPECT_EQ(dialogs.offeredColor, QColor(192, 192, 192));
    QTest::mouseClick(child<QPushButton>(dialog, "cmdFontColor"), Qt::LeftButton); // cancelled
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSizeF(8.5);
    chosen.setItalic(true);
    dialogs.font = chosen;
    QTest::mouseClick(child<QPushButton>(dialog, "cmdFont"), Qt::LeftButton);
    EXPECT_EQ(dialogs.offeredFont.pointSize(), 9);
    const ShowSettings s = dialog->FormSettings();
    EXPECT_EQ(s.BGColor, ShowColor::Rgb(10, 20, 30));
    EXPECT_EQ(s.Color, ShowColor::WindowText);
    EXPECT_EQ(s.Font.Name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(s.Font.Size, 8); // 8.5 to even
    EXPECT_TRUE(s.Font.Italic);

    // Setup again while open: the edits give way to the current settings.
    EXPECT_EQ(frmConfigureVG::Setup(), dialog);
    EXPECT_EQ(dialog->FormSettings(), PictureShowSettings);
}

TEST_F(WindowsTest, ClosingTheShowClosesAnOpenSettingsDialogWithoutSaving)
{
    listPictures(threePictures());
    frmVistaglen* show = openShow();
    frmConfigureVG* dialog = frmConfigureVG::Setup(show);
    child<QCheckBox>(dialog, "chkFSViewNav")->setChecked(true);
    show->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmConfigureVG::Instance(), nullptr);
    EXPECT_FALSE(PictureShowSettings.FSViewNav);
    EXPECT_EQ(RegGetString(VgKey::Preferences, QStringLiteral("FSViewNav"), QStringLiteral("unset")),
              QStringLiteral("unset"));
}
} // namespace
