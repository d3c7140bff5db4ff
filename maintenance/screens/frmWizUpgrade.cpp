#include "frmWizUpgrade.h"

#include "DatabaseUpgrade.h"
#include "MaintenanceServices.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
enum Page { ExplainPage = 0, RunPage = 1, FinishPage = 2 };
}

frmWizUpgrade::frmWizUpgrade(QWidget* parent)
    : MaintenanceWizard(QStringLiteral("frmWizUpgrade"), QStringLiteral(" Moravex Cordexin"),
                        QStringLiteral("Database Upgrade Required"), 3, true, parent)
{
    buildPages();
    Start_Wizard();
}

void frmWizUpgrade::buildPages()
{
    m_pageText[ExplainPage] = AddPageText(
        ExplainPage, QStringLiteral("lblText_0"),
        QStringLiteral(
            "The Moravex database requires an upgrade. This is an automated process and usually takes "
            "less than one minute. The database will be backed up prior to starting the upgrade and "
            "restored automatically if there is any problem."));
    m_lblNext = AddPageText(ExplainPage, QStringLiteral("lblNext_0"),
                            QStringLiteral("Press Next when ready to continue."));
    m_pageText[RunPage] = AddPageText(
        RunPage, QStringLiteral("lblText_1"),
        QStringLiteral(
            "Press Start to initiate the upgrade. This process may take a minute or more depending on "
            "your system speed. Please do not disrupt this process once it has started."));
    m_progress = AddProgressControls(RunPage, QStringLiteral("Database upgrade started:"));
    m_lblFinish = AddPageText(FinishPage, QStringLiteral("lblFinish"));
    PageLayout(FinishPage)->addStretch(1);
    AddPageText(FinishPage, QStringLiteral("lblPressFinish"),
                QStringLiteral("Press Finish to close this wizard."));
    for (int page = ExplainPage; page < FinishPage; ++page)
        PageLayout(page)->addStretch(1);
}

bool frmWizUpgrade::RunOwnCommand(const QString& tag)
{
    static const PageWord<frmWizUpgrade> pages[] = {{"START_WIZARD", &frmWizUpgrade::Start_Wizard},
                                                    {"RUNUPGRADE_1", &frmWizUpgrade::RUNUPGRADE_1},
                                                    {"RUNUPGRADE_2", &frmWizUpgrade::RUNUPGRADE_2},
                                                    {"FINISH_SUCCESS", &frmWizUpgrade::Finish_Success},
                                                    {"FINISH_FAILURE", &frmWizUpgrade::Finish_Failure}};
    return RunPageWord(this, tag, pages);
}

void frmWizUpgrade::OnExit()
{
    RestartCaller();
}

void frmWizUpgrade::Start_Wizard()
{
    ResetAll(false, true, true, NextCaption);
    SetNextTag(QStringLiteral("RUNUPGRADE_1"));
    ShowPage(ExplainPage);
}

void frmWizUpgrade::RUNUPGRADE_1()
{
    m_progress.setVisible(false);
    m_pageText[RunPage]->setVisible(true);
    ResetAll(true, true, true, StartCaption);
    SetPrevTag(QStringLiteral("START_WIZARD"));
    SetNextTag(QStringLiteral("RUNUPGRADE_2"));
    ShowPage(RunPage);
}

void frmWizUpgrade::RUNUPGRADE_2()
{
    m_pageText[RunPage]->setVisible(false);
    m_progress.setVisible(true);
    m_progress.bar->setValue(0);
    m_progress.status->clear();
    ResetAll(false, false, false, NextCaption);
    ShowPage(RunPage);

    const bool ok =
        RunLoggedOperation(m_progress, [](const CreationProgress& progress) { return UpgradeDB(progress); });

    ResetAll(false, true, false, NextCaption);
    ShowPage(RunPage);
    SetNextTag(ok ? QStringLiteral("FINISH_SUCCESS") : QStringLiteral("FINISH_FAILURE"));
    EndOperation();
}

void frmWizUpgrade::Finish_Success()
{
    ResetAll(false, true, false, FinishExit);
    ShowPage(FinishPage);
    m_lblFinish->setText(
        SuccessText(QStringLiteral("The Moravex database upgrade was successful.")).replace("\r\n", "\n"));
}

void frmWizUpgrade::Finish_Failure()
{
    ResetAll(false, true, false, FinishFailed);
    ShowPage(FinishPage);
    m_lblFinish->setText(FailureText(QStringLiteral("Database upgrade failure.")).replace("\r\n", "\n"));
}
