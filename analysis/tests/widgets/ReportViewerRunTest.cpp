// Printing an analysis as a user does it: the print command writes the scratch report and the
// program's report viewer shows it.
#include "AnalysisScreenFixture.h"

#include "ReportCatalog.h"
#include "ReportPreview.h"
#include "ReportServices.h"
#include "frmDiscNote.h"
#include "frmLeaseHold.h"
#include "frmReportViewer.h"
#include "mQuintaro.h"

#include <QPushButton>

class AnalysisPrintTest : public AnalysisScreenTest {
protected:
    void SetUp() override
    {
        AnalysisScreenTest::SetUp();
        m_previous = Reports();
        ConnectQuintaroParts();
        LoadReportCatalog();
    }
    void TearDown() override
    {
        SetReportServices(m_previous);
        AnalysisScreenTest::TearDown();
    }

private:
    ReportServices m_previous;
};

TEST_F(AnalysisPrintTest, TheCashFlowAnalysisShowsInTheViewer)
{
    auto* w = new frmLeaseHold;
    w->Setup(0);
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtField_24"), "100000");
    typeAndLeave(child<QLineEdit>(w, "txtDefault_25"), "10");
    typeAndLeave(child<QLineEdit>(w, "txtField_31"), "6");
    typeAndLeave(child<QLineEdit>(w, "txtField_33"), "30");
    typeAndLeave(child<QLineEdit>(w, "txtField_9"), "1200");
    typeAndLeave(child<QLineEdit>(w, "txtField_0"), "3");
    child<QPushButton>(w, "cmdAction_3")->click();
    EXPECT_TRUE(prompts.requests.isEmpty()) << prompts.texts().join(" | ").toStdString();
    frmReportViewer* viewer = ReportViewer();
    ASSERT_NE(nullptr, viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_GE(viewer->Preview()->PageCount(), 1);
    // The viewer read the definition: seven text sections, from the purchase to the disclaimer.
    EXPECT_EQ(7, viewer->Runner().SectionCount());
    QTest::qWait(300); // the preview fits the page to its width once shown
    grab(viewer, "frmReportViewer_cashflow");
}

TEST_F(AnalysisPrintTest, TheNotePurchaseShowsInTheViewer)
{
    auto* w = new frmDiscNote;
    w->Setup(0);
    activate(w);
    typeAndLeave(child<QLineEdit>(w, "txtBalanceOwed"), "10000");
    typeAndLeave(child<QLineEdit>(w, "txtIntCharged"), "8");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentsRemaining"), "12");
    typeAndLeave(child<QLineEdit>(w, "txtPaymentAmount"), "869.88");
    typeAndLeave(child<QLineEdit>(w, "txtData_4"), "12");
    w->findChild<QAction*>("mnuPrint")->trigger();
    EXPECT_TRUE(prompts.requests.isEmpty()) << prompts.texts().join(" | ").toStdString();
    frmReportViewer* viewer = ReportViewer();
    ASSERT_NE(nullptr, viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_GE(viewer->Preview()->PageCount(), 1);
    // Three tables, the amortisation and the disclaimer.
    EXPECT_EQ(5, viewer->Runner().SectionCount());
    QTest::qWait(300);
    grab(viewer, "frmReportViewer_note");
}
