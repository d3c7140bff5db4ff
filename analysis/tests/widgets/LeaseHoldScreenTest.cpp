// The cash-flow analysis window as a user drives it.
#include "AnalysisScreenFixture.h"

#include "FlexGrid.h"
#include "ReportServices.h"
#include "ReportWriter.h"
#include "TextFile.h"
#include "ValidationMessage.h"
#include "frmLeaseHold.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
frmLeaseHold* openNew()
{
    auto* w = new frmLeaseHold;
    w->Setup(0);
    return w;
}
} // namespace

TEST_F(AnalysisScreenTest, NewAnalysisStartsEmptyWithInsufficientData)
{
    ConfigurationRecord.CFAExp1 = "Lawn care";
    frmLeaseHold* w = openNew();
    activate(w);
    EXPECT_EQ("Adding New Analysis", w->windowTitle());
    EXPECT_EQ("", w->property("Tag").toString());
    EXPECT_EQ("0.00", child<QLineEdit>(w, "txtField_24")->text());
    EXPECT_EQ(".0", child<QLineEdit>(w, "txtDefault_25")->text());
    EXPECT_EQ("0", child<QLineEdit>(w, "txtField_0")->text());
    EXPECT_EQ("", child<QLineEdit>(w, "txtDescription")->text());
    EXPECT_FALSE(child<QCheckBox>(w, "chkSaleByCAP")->isChecked());
    EXPECT_TRUE(child<QWidget>(w, "fraNoHoldData")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "grd")->isVisible());
    EXPECT_EQ("Lawn care", child<QLabel>(w, "lblCFAExp_1")->text());
    EXPECT_TRUE(child<QLineEdit>(w, "txtField_26")->isReadOnly());
    grab(w, "frmLeaseHold_new");

    QPointer<frmLeaseHold> guard(w);
    child<QPushButton>(w, "cmdAction_6")->click(); // Cancel at once: no question
    EXPECT_TRUE(prompts.requests.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(AnalysisScreenTest, LeavingFieldsRecalculates)
{
    frmLeaseHold* w = openNew();
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtField_24"), "100000");
    // The key filter refuses a percentage above 100 as it is typed; a pasted 150 reads as 100.
    typeAndLeave(child<QLineEdit>(w, "txtDefault_25"), "150");
    EXPECT_EQ("15.0", child<QLineEdit>(w, "txtDefault_25")->text());
    auto* down = child<QLineEdit>(w, "txtDefault_25");
    down->setFocus(Qt::MouseFocusReason);
    down->setText("150");
    QTest::keyClick(down, Qt::Key_Tab);
    EXPECT_EQ("100.0", down->text());
    EXPECT_EQ("100,000.00", child<QLineEdit>(w, "txtField_26")->text());
    typeAndLeave(child<QLineEdit>(w, "txtDefault_25"), "10");
    typeAndLeave(child<QLineEdit>(w, "txtField_31"), "6");
    typeAndLeave(child<QLineEdit>(w, "txtField_33"), "30");
    EXPECT_EQ("90,000.00", child<QLineEdit>(w, "txtField_29")->text());
    EXPECT_EQ("539.60", child<QLineEdit>(w, "txtField_30")->text());

    typeAndLeave(child<QLineEdit>(w, "txtField_9"), "1200");
    typeAndLeave(child<QLineEdit>(w, "txtField_0"), "5");
    auto* grid = child<FlexGrid>(w, "grd");
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "fraNoHoldData")->isVisible());
    EXPECT_EQ(6, grid->Rows());
    EXPECT_EQ("Year #", grid->TextMatrix(0, 0));
    EXPECT_EQ("5", grid->TextMatrix(5, 0));
    EXPECT_EQ("14,400.00", grid->TextMatrix(1, 1));
    grab(w, "frmLeaseHold_filled");

    typeAndLeave(child<QLineEdit>(w, "txtField_0"), "0");
    EXPECT_TRUE(child<QWidget>(w, "fraNoHoldData")->isVisible());

    // Ticking "Sell by CAP Rate" locks the sale price; leaving the box prices the sale.
    auto* cap = child<QCheckBox>(w, "chkSaleByCAP");
    typeAndLeave(child<QLineEdit>(w, "txtDefault_2"), "10");
    cap->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(cap, Qt::LeftButton, {}, cap->rect().center() - QPoint(cap->width() / 2 - 6, 0));
    if (!cap->isChecked())
        cap->click();
    EXPECT_FALSE(child<QLineEdit>(w, "txtSalePrice")->isEnabled());
    QTest::keyClick(cap, Qt::Key_Tab);
    EXPECT_EQ("144,000.00", child<QLineEdit>(w, "txtSalePrice")->text());

    // Cancel after an edit asks; No keeps the window and its values.
    prompts.answers = {PromptAnswer::No};
    child<QPushButton>(w, "cmdAction_6")->click();
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_EQ("Close without saving changes?", prompts.requests.at(0).text);
    EXPECT_EQ("Whoa!", prompts.requests.at(0).title);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ("100,000.00", child<QLineEdit>(w, "txtField_24")->text());
}

TEST_F(AnalysisScreenTest, CloseWithoutDescriptionListsTheProblem)
{
    frmLeaseHold* w = openNew();
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtField_24"), "5000");
    child<QPushButton>(w, "cmdAction_8")->click();
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_EQ("Whoa!", prompts.requests.at(0).title);
    EXPECT_EQ(ValidationText({"A description must be entered."}), prompts.requests.at(0).text);
    EXPECT_TRUE(prompts.requests.at(0).text.startsWith("The following errors have occured:"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(0, db_RecordCount("Analysis"));
}

TEST_F(AnalysisScreenTest, DescriptionOnlyChangeAsksBeforeClosing)
{
    frmLeaseHold* w = openNew();
    activate(w);
    QTest::keyClicks(child<QLineEdit>(w, "txtDescription"), "Maple");
    prompts.answers = {PromptAnswer::No};
    w->close();
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_EQ("Close without saving changes?", prompts.requests.at(0).text);
}

TEST_F(AnalysisScreenTest, RestoreDefaultsShowsTheConfiguredRates)
{
    ConfigurationRecord.CFADownPayment = 20;
    ConfigurationRecord.CFAVacancyRate = 5.5;
    frmLeaseHold* w = openNew();
    activate(w);
    w->findChild<QAction*>("mnuRestoreDefaults")->trigger();
    EXPECT_EQ("20.0", child<QLineEdit>(w, "txtDefault_25")->text());
    EXPECT_EQ("5.5", child<QLineEdit>(w, "txtDefault_12")->text());
}

TEST_F(AnalysisScreenTest, PrintWritesTheDefinitionAndRunsTheViewer)
{
    frmLeaseHold* w = openNew();
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtField_24"), "100000");
    const ReportServices previous = SetReportServices({});
    child<QPushButton>(w, "cmdAction_3")->click();
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_TRUE(prompts.requests.at(0).text.contains("no report viewer is installed"));
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(ScratchReportPath(), lines));
    EXPECT_TRUE(lines.contains("Append=Purchase Price|100,000.00"));

    QList<int> runs;
    SetReportServices({[&](int index) { runs << index; }, {}});
    w->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_EQ(QList<int>({1}), runs);
    EXPECT_EQ(1, prompts.requests.size());
    SetReportServices(previous);
}
