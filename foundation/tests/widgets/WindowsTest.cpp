#include "SettingsScope.h"
#include "ControlTags.h"
#include "DesktopServices.h"
#include "Processes.h"
#include "Registry.h"
#include "WindowPositions.h"
#include "WindowUtils.h"
#include "ScopedHook.h"
#include "ModalScript.h"
#include "ModalWindows.h"
#include "ComboRoutines.h"
#include "ScrollingPages.h"

#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTextDocument>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Each test keeps its window places in a settings file of its own.
class WindowsTest : public ::testing::Test {
protected:
    static std::unique_ptr<QWidget> window(const char* name, QRect designed = QRect(10, 20, 300, 200))
    {
        auto w = std::make_unique<QWidget>();
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(designed);
        return w;
    }

    SettingsScope m_settings;
};

// Twips per pixel on the test screen.
int twips(int pixels)
{
    return pixels * 1440 / qApp->primaryScreen()->logicalDotsPerInchX();
}
} // namespace

TEST_F(WindowsTest, NormalPlaceRoundTripsInTwips)
{
    auto w = window("frmLease");
    w->move(100, 60);
    w->resize(400, 300);
    SaveFormPosition(w.get());
    EXPECT_EQ(RegGetString(RegKey::FormPosition, "frmLease", ""),
              QStringLiteral("%1,%2,%3,%4").arg(twips(100)).arg(twips(60)).arg(twips(400)).arg(twips(300)));
    EXPECT_EQ(RegGetDword(RegKey::FormState, "frmLease", -1), 0);

    auto again = window("frmLease");
    RestoreFormPosition(again.get());
    EXPECT_EQ(again->pos(), QPoint(100, 60));
    EXPECT_EQ(again->size(), QSize(400, 300));
    EXPECT_FALSE(again->isMaximized());
}

TEST_F(WindowsTest, MaximisedKeepsTheLastNormalPlace)
{
    auto w = window("frmMortgage");
    w->move(40, 30);
    w->resize(500, 400);
    SaveFormPosition(w.get());
    w->move(300, 300);
    w->setWindowState(Qt::WindowMaximized);
    SaveFormPosition(w.get());
    EXPECT_EQ(RegGetDword(RegKey::FormState, "frmMortgage", -1), 2);

    auto again = window("frmMortgage");
    RestoreFormPosition(again.get());
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
    again->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(again->pos(), QPoint(40, 30));
    EXPECT_EQ(again->size(), QSize(500, 400));
}

TEST_F(WindowsTest, FixedSizeWindowTakesOnlyItsPlace)
{
    RegSetString(RegKey::FormPosition, "frmAbout",
                 QStringLiteral("%1,%2,9000,9000").arg(twips(70)).arg(twips(80)));
    auto w = window("frmAbout");
    w->setFixedSize(240, 120);
    RestoreFormPosition(w.get());
    EXPECT_EQ(w->pos(), QPoint(70, 80));
    EXPECT_EQ(w->size(), QSize(240, 120));
}

TEST_F(WindowsTest, NothingUsableStoredOpensCentredOverTheParentAtFullSize)
{
    QWidget owner;
    owner.setGeometry(100, 80, 640, 480);
    owner.show();
    for (const char* stored : {"", "1,2,3", "a,b,c,d", "1,2,3,4,5", "  "}) {
        RegSetString(RegKey::FormPosition, "frmRoom", QString::fromLatin1(stored));
        auto w = window("frmRoom");
        w->setParent(&owner, Qt::Window);
        w->setGeometry(0, 0, 300, 200);
        RestoreFormPosition(w.get());
        w->show(); // centred with the frame it gets
        EXPECT_EQ(w->frameGeometry().center(), owner.frameGeometry().center()) << stored;
        EXPECT_EQ(w->size(), QSize(300, 200)) << stored;
    }
    // A window smaller than its controls need grows to show them all.
    auto fresh = window("frmNeverSaved", QRect(0, 0, 20, 20));
    fresh->setParent(&owner, Qt::Window);
    auto* layout = new QVBoxLayout(fresh.get());
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new QLineEdit(fresh.get()));
    RestoreFormPosition(fresh.get());
    EXPECT_GE(fresh->width(), fresh->sizeHint().width());
    EXPECT_GE(fresh->height(), fresh->sizeHint().height());
    fresh->show();
    EXPECT_EQ(fresh->frameGeometry().center(), owner.frameGeometry().center());
}

TEST_F(WindowsTest, NewWindowOpensAtItsDesignSizeAndItsControlsWithinTheScreen)
{
    const QSize screen = qApp->primaryScreen()->availableGeometry().size();
    const int dpiX = qApp->primaryScreen()->logicalDotsPerInchX();
    const int dpiY = qApp->primaryScreen()->logicalDotsPerInchY();
    const auto twipsX = [&](int px) { return px * 1440 / dpiX; };
    const auto twipsY = [&](int px) { return px * 1440 / dpiY; };
    struct Case {
        const char* what;
        QSize design;   // pixels; 0 leaves that side to the controls
        int controls;   // line edits in a column: the size hint
        QSize fixed;    // a fixed size, when valid
        QString stored; // a stored place, when not empty
        QSize expected;
        QSize initial = {20, 20};
    };
    const QSize twoBoxes = [] {
        QWidget probe;
        auto* layout = new QVBoxLayout(&probe);
        layout->addWidget(new QLineEdit);
        layout->addWidget(new QLineEdit);
        return probe.sizeHint();
    }();
    const QSize large(std::max(360, twoBoxes.width() + 40), std::max(240, twoBoxes.height() + 40));
    const Case cases[] = {
        {"the design size beyond the controls", large, 2, {}, {}, large},
        {"the controls beyond the design size", {30, 20}, 2, {}, {}, twoBoxes},
        {"only a design height", {0, large.height()}, 2, {}, {}, {twoBoxes.width(), large.height()}},
        {"a design size beyond the screen", screen + QSize(400, 300), 0, {}, {}, screen},
        {"its own size beyond the screen", {}, 0, {}, {}, screen, screen + QSize(100, 100)},
        {"a fixed size", large, 2, {200, 150}, {}, {200, 150}},
        {"a stored place", large, 0, {}, QStringLiteral("0,0,%1,%2").arg(twipsX(120)).arg(twipsY(90)), {120, 90}},
    };
    for (const Case& c : cases) {
        RegSetString(RegKey::FormPosition, "frmDesigned", c.stored);
        auto w = window("frmDesigned", QRect(QPoint(0, 0), c.initial));
        if (c.controls) {
            auto* layout = new QVBoxLayout(w.get());
            for (int i = 0; i < c.controls; ++i)
                layout->addWidget(new QLineEdit(w.get()));
        }
        if (c.fixed.isValid())
            w->setFixedSize(c.fixed);
        SetDesignSize(w.get(), twipsX(c.design.width()), twipsY(c.design.height()));
        RestoreFormPosition(w.get());
        EXPECT_NEAR(w->width(), c.expected.width(), 1) << c.what;
        EXPECT_NEAR(w->height(), c.expected.height(), 1) << c.what;
        if (c.stored.isEmpty()) {
            EXPECT_EQ(QRect(w->pos(), w->size()).center(), qApp->primaryScreen()->availableGeometry().center())
                << c.what;
        }
    }
    // A main window keeps the size it set for its tool bar, and still grows to its design size.
    RegSetString(RegKey::FormPosition, "frmMainDesigned", QString());
    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMainDesigned"));
    main.resize(screen.width() + 50, 100);
    SetDesignSize(&main, 0, twipsY(large.height()));
    RestoreFormPosition(&main);
    EXPECT_EQ(main.width(), screen.width() + 50);
    EXPECT_NEAR(main.height(), large.height(), 1);
    // The least size is also the smallest the user can make the window.
    auto least = window("frmLeast");
    SetLeastSize(least.get(), twipsX(large.width()), twipsY(large.height()));
    EXPECT_EQ(least->minimumSize(), DesignSize(least.get()));
    EXPECT_NEAR(DesignSize(least.get()).width(), large.width(), 1);
    EXPECT_EQ(DesignSize(window("frmUndeclared").get()), QSize(0, 0));
}

TEST_F(WindowsTest, ATallWindowOpensWideEnoughForItsWidestPageAndWidensWithItsBoxes)
{
    // Two pages: a tall one and a wide one, on a screen shorter than the tall page.
    const QSize screen = qApp->primaryScreen()->availableGeometry().size();
    auto w = window("frmPaged", QRect(0, 0, 100, 100));
    auto* tabs = new QTabWidget(w.get());
    (new QVBoxLayout(w.get()))->addWidget(tabs);
    auto* tall = new QWidget;
    auto* tallLayout = new QVBoxLayout(tall);
    for (int i = 0; i < 60; ++i)
        tallLayout->addWidget(new QLineEdit);
    auto* wide = new QWidget;
    auto* wideLayout = new QHBoxLayout(wide);
    QList<QComboBox*> boxes;
    for (int i = 0; i < 2; ++i) {
        boxes << new QComboBox;
        boxes.last()->addItem(QStringLiteral("[ None ]"));
        wideLayout->addWidget(boxes.last());
    }
    tabs->addTab(tall, QStringLiteral("Tall"));
    tabs->addTab(wide, QStringLiteral("Wide"));
    ASSERT_GT(tall->sizeHint().height(), screen.height());
    RestoreFormPosition(w.get());
    EXPECT_TRUE(PageScrolls(tall));
    EXPECT_GE(w->width(), wide->minimumSizeHint().width());
    // Entries added once the window is laid out widen their box, and the window with it.
    const QString longest = QStringLiteral("[ No Account Selected ] Harbor Supply");
    for (QComboBox* box : boxes)
        box->addItem(longest);
    w->show();
    QApplication::processEvents();
    tabs->setCurrentWidget(wide);
    QApplication::processEvents();
    for (QComboBox* box : boxes) {
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(longest)) << "a box cut its entry";
        EXPECT_GE(box->visibleRegion().boundingRect().width(), box->width()) << "a box lies past its page's side";
    }
    EXPECT_LE(w->frameGeometry().width(), screen.width());
}

TEST_F(WindowsTest, BoxesFilledAfterPlacingNeverWidenTheWindowPastTheScreen)
{
    // A row of boxes whose entries, filled once the window is placed, would together need more
    // than the screen's width: they stay narrower rather than widen the window past the screen.
    const QRect screen = qApp->primaryScreen()->availableGeometry();
    for (const bool shown : {false, true}) {
        auto w = window("frmRowOfBoxes", QRect(0, 0, 100, 100));
        auto* layout = new QHBoxLayout(w.get());
        QList<QComboBox*> boxes;
        for (int i = 0; i < 5; ++i) {
            boxes << new QComboBox;
            layout->addWidget(boxes.last());
        }
        RestoreFormPosition(w.get());
        if (shown) {
            w->show();
            QApplication::processEvents();
        }
        for (QComboBox* box : boxes)
            box->addItem(QStringLiteral("Vandermeulen-Okonkwo Holdings Apartments"));
        QApplication::processEvents();
        EXPECT_LE(w->minimumSizeHint().width(), AvailableRoom(w.get()).width()) << (shown ? "shown" : "not shown");
        EXPECT_LE(w->frameGeometry().width(), screen.width()) << (shown ? "shown" : "not shown");
        EXPECT_GT(boxes.first()->width(), 100) << "the boxes still widen while there is room";
    }
}

TEST_F(WindowsTest, ABoxKeepsAWidthItsScreenSets)
{
    auto w = window("frmBoxes", QRect(0, 0, 100, 100));
    auto* layout = new QVBoxLayout(w.get());
    auto* fixed = new QComboBox;
    fixed->setFixedWidth(60);
    auto* sized = new QComboBox;
    sized->setProperty(SizedByScreen, true);
    layout->addWidget(fixed);
    layout->addWidget(sized);
    RestoreFormPosition(w.get());
    for (QComboBox* box : {fixed, sized})
        box->addItem(QStringLiteral("A rather long entry for a narrow box"));
    EXPECT_EQ(fixed->maximumWidth(), 60);
    EXPECT_EQ(fixed->minimumWidth(), 60);
    EXPECT_EQ(sized->minimumWidth(), 0);
}

TEST_F(WindowsTest, OffScreenPlaceIsAppliedAsStored)
{
    RegSetString(
        RegKey::FormPosition, "frmTenant",
        QStringLiteral("%1,%2,%3,%4").arg(twips(-3000)).arg(twips(5000)).arg(twips(320)).arg(twips(240)));
    auto w = window("frmTenant");
    RestoreFormPosition(w.get());
    EXPECT_EQ(w->pos(), QPoint(-3000, 5000));
}

TEST_F(WindowsTest, ActivateOpenFormFindsWindowsByTag)
{
    QWidget hidden;
    SetTag(&hidden, "1001");
    QWidget shown;
    SetTag(&shown, "1002");
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));

    EXPECT_TRUE(ActivateOpenForm("1001"));
    EXPECT_FALSE(hidden.isVisible()); // found, but not shown or focused
    EXPECT_TRUE(ActivateOpenForm("1002"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
    EXPECT_FALSE(ActivateOpenForm("100"));
    EXPECT_FALSE(ActivateOpenForm(""));
}

TEST_F(WindowsTest, RaiseVisibleWindowsRestoresTheMinimisedAndLeavesTheHidden)
{
    QWidget hidden;
    QWidget minimised;
    minimised.showMinimized();
    ASSERT_TRUE(minimised.isMinimized());

    RaiseVisibleWindows();
    EXPECT_FALSE(minimised.isMinimized());
    EXPECT_FALSE(hidden.isVisible());
}

TEST_F(WindowsTest, ContainerControlsFollowTheirContainer)
{
    QWidget form;
    auto* outside = new QLineEdit(&form);
    auto* frame = new QGroupBox(&form);
    auto* text = new QLineEdit(frame);
    auto* combo = new QComboBox(frame);
    combo->setEditable(true);
    auto* nested = new QFrame(frame);
    auto* check = new QCheckBox(nested);

    EnableContainerControls(&form, frame, false);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_TRUE(outside->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(text), static_cast<QWidget*>(combo),
                       static_cast<QWidget*>(nested), static_cast<QWidget*>(check)})
        EXPECT_TRUE(w->testAttribute(Qt::WA_Disabled)) << w->metaObject()->className();

    EnableFrameControls(&form, frame, true);
    for (QWidget* w :
         {static_cast<QWidget*>(text), static_cast<QWidget*>(combo), static_cast<QWidget*>(check)})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(combo->lineEdit()->isEnabled());
}

TEST_F(WindowsTest, TopmostWindowStaysWhereItIs)
{
    QWidget splash;
    splash.setGeometry(50, 60, 200, 100);
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    MakeTopmost(&splash);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(200, 100));
}

TEST(DesktopServices, QuestionsWithoutAScreenTakeTheirDefault)
{
    ScopedHook noPrompts(SetPromptHandler, nullptr);
    ScopedHook noOpener(SetUrlOpener, nullptr);
    InstallDesktopHandlers();
    EXPECT_EQ(
        Prompt({PromptKind::Question, PromptButtons::YesNo, "Confirm Delete", "Delete?", PromptAnswer::No}),
        PromptAnswer::No);
    EXPECT_TRUE(AskYesNo("Continue?", "Verify", true));
    EXPECT_EQ(DesktopPrompt({PromptKind::Warning, PromptButtons::OkCancel, "t", "x", PromptAnswer::Cancel}),
              PromptAnswer::Cancel);
}

TEST(ModalWindows, WithoutARunnerNoWindowWaitsWhereNobodyCanAnswer)
{
    ScopedHook noRunner(SetModalRunner, nullptr);
    QDialog window;
    EXPECT_EQ(RunModal(window), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

TEST(ModalWindows, AScriptDrivesEachWindowInTurnAndRejectsWhenItRunsOut)
{
    ModalScript modals;
    modals.steps.push_back([](QDialog& window) {
        EXPECT_TRUE(window.isVisible()) << "the step sees the window as the user would";
        window.accept();
        return window.result();
    });
    modals.steps.push_back(ModalScript::answer(7));
    QDialog first, second, third;
    first.setObjectName("frmFirst");
    second.setObjectName("frmSecond");
    third.setObjectName("frmThird");
    EXPECT_EQ(RunModal(first), QDialog::Accepted);
    EXPECT_EQ(RunModal(second), 7);
    EXPECT_EQ(RunModal(third), QDialog::Rejected);
    EXPECT_EQ(modals.opened, QStringList({"frmFirst", "frmSecond", "frmThird"}));
    EXPECT_FALSE(first.isVisible());
}

TEST(PromptBox, ALongListScrollsInsideTheBoxAndItsButtonsStayOnTheScreen)
{
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Lease %1: renewal or vacating date missing").arg(i);
    PromptRequest request;
    request.kind = PromptKind::Question;
    request.buttons = PromptButtons::YesNo;
    request.title = QStringLiteral("Daily Update");
    request.text = lines.join(QLatin1Char('\n'));
    const std::unique_ptr<QMessageBox> box(MakePromptBox(request, nullptr));
    box->show();
    QApplication::processEvents();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().height(), room.height());
    auto* area = box->findChild<QScrollArea*>(QStringLiteral("scrPromptText"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->maximum() > 0);
    auto* label = qobject_cast<QLabel*>(area->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), request.text);
    EXPECT_GE(area->viewport()->width(), label->sizeHint().width()); // lines are not wrapped narrower
    EXPECT_NE(box->button(QMessageBox::Yes), nullptr);

    // Lines that fit the screen's height as they stand but not once the box wraps them.
    const int lineHeight = box->fontMetrics().lineSpacing();
    const int fitting = room.height() * 3 / 5 / lineHeight - 2;
    QStringList wide;
    for (int i = 1; i <= fitting; ++i)
        wide << QStringLiteral("Lease %1: the next due date \"next spring\" is not a date, and the lease was left as "
                               "it was until the date is corrected on the lease screen")
                    .arg(i);
    request.text = wide.join(QLatin1Char('\n'));
    const std::unique_ptr<QMessageBox> wrapped(MakePromptBox(request, nullptr));
    wrapped->show();
    QApplication::processEvents();
    EXPECT_NE(wrapped->findChild<QScrollArea*>(QStringLiteral("scrPromptText")), nullptr);
    EXPECT_LE(wrapped->frameGeometry().height(), room.height());
    EXPECT_LE(wrapped->frameGeometry().width(), room.width());

    // A short question stays an ordinary box.
    request.text = QStringLiteral("Close without saving changes?");
    const std::unique_ptr<QMessageBox> small(MakePromptBox(request, nullptr));
    EXPECT_EQ(small->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(small->escapeButton(), small->button(QMessageBox::No));
}

// A question that begins with a record's own text (a delete question names its record) shows that
// text as it is stored: markup in it is not drawn, and the line breaks after it stay.
TEST(PromptBox, TextThatLooksLikeMarkupIsShownAsWritten)
{
    PromptRequest request;
    request.kind = PromptKind::Question;
    request.buttons = PromptButtons::YesNo;
    request.title = QStringLiteral("Confirm Delete");
    request.text = QStringLiteral("<b>Urgent</b> roof <img src=\"x.png\">\n\nDelete selected work order?");
    ASSERT_TRUE(Qt::mightBeRichText(request.text)) << "a box would draw it as markup by itself";
    const std::unique_ptr<QMessageBox> box(MakePromptBox(request, nullptr));
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), request.text);
}
