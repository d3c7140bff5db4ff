// The frame shared by the maintenance wizards: ResetAll, the command words, the fixed size and
// closing while an operation runs.
#include "MaintenanceWizard.h"
#include "Twips.h"
#include "WizardFixture.h"

#include <QFrame>
#include <QScreen>

namespace {
// A wizard of two pages whose own words are recorded.
class TestWizard : public MaintenanceWizard {
public:
    explicit TestWizard(bool hasFailureFinish)
        : MaintenanceWizard("frmWizTest", "Moravex Cordexin", "Moravex Cordexin", 3, hasFailureFinish)
    {
        ShowPage(0);
    }
    bool RunOwnCommand(const QString& tag) override
    {
        ownWords << tag;
        if (tag == QLatin1String("RUN")) {
            BeginOperation();
            emit cmdAction(Next)->pressed(); // a point where the run yields
            QCoreApplication::processEvents();
            wasOpenDuringRun = isVisible();
            EndOperation();
        }
        return true;
    }
    void OnExit() override { ++exits; }
    void showPage(int page) { ShowPage(page); }
    void setNextTag(const QString& tag) { SetNextTag(tag); }

    QStringList ownWords;
    int exits = 0;
    bool wasOpenDuringRun = false;
};

class WizardFrameTest : public WizardFixture {
protected:
    TestWizard* make(bool hasFailureFinish = true)
    {
        auto* w = new TestWizard(hasFailureFinish);
        w->setAttribute(Qt::WA_DeleteOnClose);
        window = w;
        w->show();
        return w;
    }
    struct NextState {
        QString caption, tag, picture;
        bool operator==(const NextState&) const = default;
    };
    static NextState nextState(const MaintenanceWizard* w)
    {
        const QPushButton* b = w->cmdAction(MaintenanceWizard::Next);
        return {b->text(), b->property("Tag").toString(), b->property("Picture").toString()};
    }
};
} // namespace

TEST_F(WizardFrameTest, ResetAllSetsTheButtonsAndHidesEveryPage)
{
    TestWizard* w = make();
    const struct {
        bool prev, next, cancel;
        int action;
        NextState expected;
    } cases[] = {
        {true, true, true, 0, {"&Next", "BEFORE", "NEXT"}},
        {false, true, false, 2, {"&Start", "BEFORE", "START"}},
        {false, true, false, 3, {"&Finish", "EXIT", "FINISH"}},
        {true, false, true, 4, {"&Finish", "FAILED", "FINISH"}},
    };
    for (const auto& c : cases) {
        w->showPage(1);
        w->setNextTag("BEFORE");
        w->ResetAll(c.prev, c.next, c.cancel, c.action);
        const std::string label = "NextAction " + std::to_string(c.action);
        EXPECT_EQ(w->cmdAction(MaintenanceWizard::Previous)->isEnabled(), c.prev) << label;
        EXPECT_EQ(w->cmdAction(MaintenanceWizard::Next)->isEnabled(), c.next) << label;
        // The third flag governs Help; Cancel is never disabled.
        EXPECT_EQ(w->cmdAction(MaintenanceWizard::Help)->isEnabled(), c.cancel) << label;
        EXPECT_TRUE(w->cmdAction(MaintenanceWizard::Cancel)->isEnabled()) << label;
        EXPECT_EQ(nextState(w), c.expected) << label;
        EXPECT_EQ(w->VisiblePage(), -1) << label;
    }
}

TEST_F(WizardFrameTest, NextActionOneAndUnknownValuesLeaveTheNextButtonAsItWas)
{
    TestWizard* w = make();
    w->ResetAll(true, true, true, MaintenanceWizard::StartCaption);
    w->setNextTag("CREATEDB_2");
    const NextState before = nextState(w);
    for (int action : {1, 5, 99, -1}) {
        w->ResetAll(true, true, true, action);
        EXPECT_EQ(nextState(w), before) << action;
    }
    // Without a failure finish, 4 changes nothing either.
    TestWizard* options = new TestWizard(false);
    std::unique_ptr<TestWizard> owned(options);
    options->setNextTag("CONTINUE");
    const NextState optionsBefore = nextState(options);
    options->ResetAll(false, true, false, MaintenanceWizard::FinishFailed);
    EXPECT_EQ(nextState(options), optionsBefore);
}

TEST_F(WizardFrameTest, FinishRunsExitWhichClosesTheWindow)
{
    TestWizard* w = make();
    w->ResetAll(false, true, false, MaintenanceWizard::FinishExit);
    w->showPage(2);
    click(w->cmdAction(MaintenanceWizard::Next));
    EXPECT_EQ(w->exits, 1);
    EXPECT_TRUE(w->ownWords.isEmpty());
    EXPECT_TRUE(windowClosed());
}

TEST_F(WizardFrameTest, CommandWordsAreComparedExactly)
{
    TestWizard* w = make();
    for (const char* word : {"exit", "cancel", "failed", "help", "Exit", "FINISH_success"}) {
        w->RunCommand(QString::fromLatin1(word));
        EXPECT_TRUE(w->isVisible()) << word;
    }
    EXPECT_EQ(w->exits, 0);
    EXPECT_TRUE(prompts.empty());
    // Words that are not the frame's own go to the wizard, and only those.
    EXPECT_EQ(w->ownWords, (QStringList{"exit", "cancel", "failed", "help", "Exit", "FINISH_success"}));
    w->RunCommand("HELP");
    EXPECT_EQ(w->ownWords.size(), 6);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].title, "Help"); // no help file is installed in the test folder
    w->RunCommand("FAILED");
    EXPECT_TRUE(windowClosed());
}

TEST_F(WizardFrameTest, FailedIsCancelOnlyWhereTheWizardHasAFailureFinish)
{
    TestWizard* w = make(false);
    w->RunCommand("FAILED");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ownWords, QStringList{"FAILED"});
    click(w->cmdAction(MaintenanceWizard::Cancel));
    EXPECT_TRUE(windowClosed());
}

TEST_F(WizardFrameTest, TheWindowKeepsItsOneSize)
{
    TestWizard* w = make();
    const QSize fixed(TwipsToPixelsX(MaintenanceWizard::WidthTwips, w),
                      TwipsToPixelsY(MaintenanceWizard::HeightTwips, w));
    EXPECT_EQ(w->size(), fixed);
    // Nothing of its place is kept: it opens centred.
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 8);
    const auto keepsSize = [&] { return QTest::qWaitFor([&] { return w->size() == fixed; }, 1000); };
    w->resize(fixed.width() * 2, fixed.height() / 2);
    EXPECT_TRUE(keepsSize());
    w->setGeometry(10, 10, 100, 100);
    EXPECT_TRUE(keepsSize());
    w->showMaximized();
    QTest::qWait(50);
    EXPECT_TRUE(keepsSize()) << w->width() << "x" << w->height();
    EXPECT_FALSE(w->isMaximized());
}

TEST_F(WizardFrameTest, ClosingDuringAnOperationWaitsForItsEnd)
{
    TestWizard* w = make();
    w->setNextTag("RUN");
    // The close box pressed while the run yields.
    QObject::connect(w->cmdAction(MaintenanceWizard::Next), &QPushButton::pressed, w, [w] { w->close(); });
    w->RunCommand("RUN");
    EXPECT_TRUE(w->wasOpenDuringRun);
    EXPECT_TRUE(windowClosed());
}
