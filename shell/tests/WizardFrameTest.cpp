// The wizard step frame, driven through its buttons; the skip choice in a private settings file.
#include "WizardFrame.h"
#include "Prompt.h"
#include "Registry.h"
#include "PromptScript.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class WizardFrameTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKey(WizardFrame::SkipKey()); }
    void TearDown() override { RegDeleteKey(WizardFrame::SkipKey()); }

    static QPushButton* button(const WizardFrame& w, int index)
    {
        return w.findChild<QPushButton*>(QStringLiteral("cmdAction_%1").arg(index));
    }
    static int storedSkip(const QString& name = QStringLiteral("frmWizard"))
    {
        return RegGetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName(name), -1);
    }
    static QWidget* visibleStep(const WizardFrame& w)
    {
        for (int i = 0; i < w.StepCount(); ++i) {
            if (w.StepPanel(i)->isVisible())
                return w.StepPanel(i);
        }
        return nullptr;
    }
};

TEST_F(WizardFrameTest, FirstRunShowsTheIntroductionWithPreviousDisabled)
{
    WizardFrame w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wizard"));
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_EQ(visibleStep(w), w.StepPanel(0));
    EXPECT_EQ(visibleStep(w)->objectName(), QStringLiteral("fraStep_0"));
    EXPECT_FALSE(button(w, 2)->isEnabled());
    EXPECT_TRUE(button(w, 3)->isEnabled());
    EXPECT_EQ(button(w, 3)->text(), QStringLiteral("&Next"));
    EXPECT_EQ(button(w, 3)->property("Tag").toString(), QStringLiteral("STEP1"));
    EXPECT_EQ(w.SkipBox()->text(), QStringLiteral("Skip this next time"));
    EXPECT_FALSE(w.SkipBox()->isChecked());
}

TEST_F(WizardFrameTest, StepsForwardAndBackWithTheButtonsTable)
{
    WizardFrame w;
    w.show();
    struct Expect {
        int step;
        bool prevEnabled;
        const char* prevTag;
        const char* nextTag;
        const char* nextCaption;
        const char* picture;
    };
    const Expect table[] = {
        {1, true, "STEP0", "STEP2", "&Next", "NEXT"},
        {2, true, "STEP1", "STEP3", "&Next", "NEXT"},
        {3, true, "STEP2", "STEP4", "&Next", "NEXT"},
        {4, true, "STEP3", "STEP99", "&Finish", "FINISH"},
    };
    for (const Expect& e : table) {
        QTest::mouseClick(button(w, 3), Qt::LeftButton);
        EXPECT_EQ(w.CurrentStep(), e.step);
        EXPECT_EQ(visibleStep(w), w.StepPanel(e.step));
        EXPECT_EQ(button(w, 2)->isEnabled(), e.prevEnabled);
        EXPECT_EQ(button(w, 2)->property("Tag").toString(), QLatin1String(e.prevTag));
        EXPECT_EQ(button(w, 3)->property("Tag").toString(), QLatin1String(e.nextTag));
        EXPECT_EQ(button(w, 3)->text(), QLatin1String(e.nextCaption));
        EXPECT_EQ(button(w, 3)->property("Picture").toString(), QLatin1String(e.picture));
    }
    QTest::mouseClick(button(w, 2), Qt::LeftButton);
    EXPECT_EQ(w.CurrentStep(), 3);
    EXPECT_EQ(button(w, 3)->text(), QStringLiteral("&Next")) << "going back restores Next";
    EXPECT_EQ(button(w, 3)->property("Picture").toString(), QStringLiteral("NEXT"));
}

TEST_F(WizardFrameTest, FinishOnTheLastStepEndsTheWizard)
{
    WizardFrame w;
    w.show();
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(button(w, 3), Qt::LeftButton);
    QTest::mouseClick(button(w, 3), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(storedSkip(), 0) << "the choice is stored however the wizard ends";
}

TEST_F(WizardFrameTest, TickedSkipAndCancelStartsTheNextRunAtStepOne)
{
    {
        WizardFrame w;
        w.show();
        QTest::mouseClick(w.SkipBox(), Qt::LeftButton, {}, QPoint(4, w.SkipBox()->height() / 2));
        ASSERT_TRUE(w.SkipBox()->isChecked());
        QTest::mouseClick(button(w, 1), Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(storedSkip(), 1);
    WizardFrame again;
    again.show();
    EXPECT_EQ(again.CurrentStep(), 1);
    EXPECT_TRUE(again.SkipBox()->isChecked());
    EXPECT_TRUE(button(again, 2)->isEnabled());
    QTest::mouseClick(button(again, 2), Qt::LeftButton);
    EXPECT_EQ(again.CurrentStep(), 0) << "Previous leads back to the introduction";
}

TEST_F(WizardFrameTest, TheCloseBoxStoresTheChoiceToo)
{
    WizardFrame w;
    w.show();
    w.SkipBox()->setChecked(true);
    w.close();
    EXPECT_EQ(storedSkip(), 1);
}

TEST_F(WizardFrameTest, StoredValuesOtherThanZeroOrOneStillSkip)
{
    RegSetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName("frmWizard"), 2);
    WizardFrame w;
    w.show();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(w.SkipBox()->checkState(), Qt::PartiallyChecked);
    w.reject();
    EXPECT_EQ(storedSkip(), 2);
    RegSetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName("frmWizard"), 7);
    WizardFrame seven;
    seven.show();
    EXPECT_EQ(seven.CurrentStep(), 1);
    EXPECT_TRUE(seven.SkipBox()->isChecked());
}

TEST_F(WizardFrameTest, EachWizardKeepsItsOwnChoice)
{
    RegSetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName("frmLeaseWizard"), 1);
    WizardFrame plain;
    plain.show();
    EXPECT_EQ(plain.CurrentStep(), 0);
    WizardFrame lease(nullptr, QStringLiteral("frmLeaseWizard"), 3);
    lease.show();
    EXPECT_EQ(lease.CurrentStep(), 1);
}

// A wizard whose step 1 refuses to be left keeps its place, going forward and back alike.
class GuardedWizard : public WizardFrame {
public:
    bool allow = false;
    int finishes = 0;

protected:
    bool ValidateStep() override { return CurrentStep() != 1 || allow; }
    bool FinishWizard() override { return ++finishes > 1; }
};

TEST_F(WizardFrameTest, AFailedStepCheckKeepsTheStepBothWays)
{
    GuardedWizard w;
    w.show();
    QTest::mouseClick(button(w, 3), Qt::LeftButton);
    ASSERT_EQ(w.CurrentStep(), 1);
    QTest::mouseClick(button(w, 3), Qt::LeftButton);
    EXPECT_EQ(w.CurrentStep(), 1);
    QTest::mouseClick(button(w, 2), Qt::LeftButton);
    EXPECT_EQ(w.CurrentStep(), 1) << "Previous also passes the check";
    w.allow = true;
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(button(w, 3), Qt::LeftButton);
    ASSERT_EQ(w.CurrentStep(), 4);
    QTest::mouseClick(button(w, 3), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "a finish action that fails keeps the wizard open";
    QTest::mouseClick(button(w, 3), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// A wizard whose introduction may not be left: skipping it leaves no step, so nothing is checked.
class CountingWizard : public WizardFrame {
public:
    int checks = 0;

protected:
    bool ValidateStep() override
    {
        ++checks;
        return CurrentStep() != 0;
    }
};

TEST_F(WizardFrameTest, ASkippedIntroductionOpensOnStepOneWithoutAnyCheck)
{
    RegSetDword(WizardFrame::SkipKey(), WizardFrame::SkipValueName(QStringLiteral("frmWizard")), 1);
    CountingWizard w;
    w.show();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(visibleStep(w), w.StepPanel(1));
    EXPECT_EQ(w.checks, 0) << "entering a step never checks it";
    QTest::mouseClick(button(w, 3), Qt::LeftButton);
    EXPECT_EQ(w.checks, 1) << "leaving it does";
    EXPECT_EQ(w.CurrentStep(), 2);
}

TEST_F(WizardFrameTest, HelpSaysWhenNoHelpIsInstalledAndStaysOnTheStep)
{
    PromptScript script;
    const QList<PromptRequest>& prompts = script.requests;
    WizardFrame w;
    w.show();
    QTest::mouseClick(button(w, 0), Qt::LeftButton);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].text, QStringLiteral("No help is installed for this program."));
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WizardFrameTest, HasAFixedSize)
{
    WizardFrame w;
    w.show();
    const QSize before = w.size();
    w.resize(before * 2);
    EXPECT_EQ(w.size(), before);
}
} // namespace
