// The note purchase window as a user drives it.
#include "AnalysisScreenFixture.h"

#include "FlexGrid.h"
#include "frmDiscNote.h"

#include <QChartView>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
frmDiscNote* openNew()
{
    auto* w = new frmDiscNote;
    w->Setup(0);
    return w;
}

void pressFieldButton(QWidget* w, const char* name)
{
    auto* action = w->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(nullptr, action) << name;
    action->trigger();
}
} // namespace

TEST_F(AnalysisScreenTest, NewNoteShowsDefaultsAndInsufficientData)
{
    frmDiscNote* w = openNew();
    activate(w);
    EXPECT_EQ("Adding New Note", w->windowTitle());
    EXPECT_EQ("New Discount Note", child<QLineEdit>(w, "txtDescription")->text());
    EXPECT_EQ("0.00", child<QLineEdit>(w, "txtBalanceOwed")->text());
    EXPECT_EQ("10", child<QLineEdit>(w, "txtWEquity")->text());
    EXPECT_FALSE(child<QCheckBox>(w, "chkUseTable")->isChecked());
    EXPECT_TRUE(child<QWidget>(w, "fraNoData")->isVisible());
    EXPECT_EQ(4, child<QTreeWidget>(w, "lvw")->topLevelItemCount());
    EXPECT_FALSE(w->IsChanged());
    grab(w, "frmDiscNote_new");
    child<QTabWidget>(w, "tabLeft")->setCurrentIndex(1);
    grab(w, "frmDiscNote_scoring");
}

TEST_F(AnalysisScreenTest, NoteScheduleGridAndGraph)
{
    frmDiscNote* w = openNew();
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtBalanceOwed"), "100000");
    typeAndLeave(child<QLineEdit>(w, "txtIntCharged"), "8");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentsRemaining"), "360");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentAmount"), "733.76");
    typeAndLeave(child<QLineEdit>(w, "txtData_4"), "10");
    auto* grid = child<FlexGrid>(w, "grd");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(361, grid->Rows());
    EXPECT_EQ("83,612.55", child<QLineEdit>(w, "txtData_3")->text());
    grab(w, "frmDiscNote_grid");

    child<QTabWidget>(w, "TabRight")->setCurrentIndex(1);
    EXPECT_EQ(2, w->RightView());
    auto* chart = child<QChartView>(w, "cht");
    EXPECT_TRUE(chart->isVisible());
    ASSERT_FALSE(chart->chart()->series().isEmpty());
    EXPECT_EQ(3, chart->chart()->series().size());
    grab(w, "frmDiscNote_graph");
    child<QTabWidget>(w, "TabRight")->setCurrentIndex(0);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(361, grid->Rows());

    // Ticking "Use Table" with a score of 800 takes 15 % from the factory table at once.
    typeAndLeave(child<QLineEdit>(w, "txtData_2"), "800");
    typeAndLeave(child<QLineEdit>(w, "txtData_12"), "0");
    child<QCheckBox>(w, "chkUseTable")->click();
    EXPECT_EQ("15.0", child<QLineEdit>(w, "txtData_4")->text());
}

TEST_F(AnalysisScreenTest, FieldButtonsWorkOutBalanceAndPayments)
{
    frmDiscNote* w = openNew();
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtIntCharged"), "8");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentsRemaining"), "360");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentAmount"), "733.76");
    pressFieldButton(w, "cmdBalanceOwed");
    EXPECT_EQ("99,999.38", child<QLineEdit>(w, "txtBalanceOwed")->text());

    typeAndLeave(child<QLineEdit>(w, "txtBalanceOwed"), "100000");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentsRemaining"), "1");
    pressFieldButton(w, "cmdPaymentsRemaining");
    EXPECT_EQ("360.", child<QLineEdit>(w, "txtPaymentsRemaining")->text());
    EXPECT_TRUE(prompts.requests.isEmpty());

    // A payment below the interest, and a text that is no number, leave the field with a message.
    typeAndLeave(child<QLineEdit>(w, "txtPaymentAmount"), "500");
    EXPECT_EQ("360", child<QLineEdit>(w, "txtPaymentsRemaining")->text()); // recalculated and shown whole
    pressFieldButton(w, "cmdPaymentsRemaining");
    EXPECT_EQ("360", child<QLineEdit>(w, "txtPaymentsRemaining")->text());
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_TRUE(prompts.requests.at(0).text.contains("does not cover the interest"));
    child<QLineEdit>(w, "txtIntCharged")->setText("8x");
    pressFieldButton(w, "cmdBalanceOwed");
    EXPECT_EQ(2, prompts.requests.size());
    EXPECT_NE("0", child<QLineEdit>(w, "txtBalanceOwed")->text());
}

TEST_F(AnalysisScreenTest, ScoreTableCommands)
{
    frmDiscNote* w = openNew();
    activate(w);
    child<QTabWidget>(w, "tabLeft")->setCurrentIndex(1);
    auto* list = child<QTreeWidget>(w, "lvw");
    child<QPushButton>(w, "cmdScores_1")->click(); // nothing selected: nothing removed
    EXPECT_EQ(4, list->topLevelItemCount());
    QTest::keyClicks(child<QLineEdit>(w, "txtMinScore"), "600");
    QTest::keyClicks(child<QLineEdit>(w, "txtRequiredReturn"), "18");
    child<QPushButton>(w, "cmdScores_0")->click();
    ASSERT_EQ(5, list->topLevelItemCount());
    EXPECT_EQ("600", list->topLevelItem(1)->text(0));
    EXPECT_EQ("18.00", list->topLevelItem(1)->text(1));
    list->setCurrentItem(list->topLevelItem(0));
    child<QPushButton>(w, "cmdScores_1")->click();
    ASSERT_EQ(4, list->topLevelItemCount());
    EXPECT_EQ("600", list->topLevelItem(0)->text(0));
}

TEST_F(AnalysisScreenTest, NoteDescriptionOnlyChangeAsksBeforeClosing)
{
    frmDiscNote* w = openNew();
    activate(w);
    auto* description = child<QLineEdit>(w, "txtDescription");
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "Birch note");
    prompts.answers = {PromptAnswer::No};
    child<QPushButton>(w, "cmdAction_2")->click();
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_EQ("Close without saving changes?", prompts.requests.at(0).text);
    EXPECT_TRUE(w->isVisible());

    // Blanks only: the save stops with the problem.
    description->setText("   ");
    child<QPushButton>(w, "cmdAction_3")->click();
    ASSERT_EQ(2, prompts.requests.size());
    EXPECT_TRUE(prompts.requests.at(1).text.contains("A description must be entered."));
    EXPECT_EQ(0, db_RecordCount("DiscNote"));
}
