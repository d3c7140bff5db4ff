#include "HollimarParts.h"

#include "AutoEvents.h"
#include "BaRConfig.h"
#include "BackupScreens.h"
#include "LeasePosting.h"
#include "ReportSections.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "ShellScreens.h"
#include "frmHollimar.h"
#include "RunReportFor.h"
#include "frmReportViewer.h"
#include "frmReports.h"
#include "mMortgage.h"

namespace {
class PostingEngines : public CatchUpEngines {
public:
    QString RunAutoEvents(const std::function<void()>& betweenPasses) override
    {
        return FailedAutoEventsMessage(RunAutoEventCatchUp(betweenPasses));
    }
    QString PostMortgages(const std::function<void()>& betweenLoans) override
    {
        return SkippedMortgagesMessage(PostAllMortgageCharges(betweenLoans));
    }
    QString PostLeases(const std::function<void()>&) override
    {
        // The lease run is one pass without yields of its own.
        return SkippedLeasesMessage(PostAllLeaseCharges());
    }
};
} // namespace

std::shared_ptr<CatchUpEngines> MakePostingEngines()
{
    return std::make_shared<PostingEngines>();
}

void ConnectHollimarParts()
{
    SetCatchUpEngines(MakePostingEngines());
    // Each subsystem's screens register by name here as they join the program.
    RegisterShellScreens();
    RegisterScreen(QStringLiteral("frmBackup"), OpenBackupScreen);
    RegisterScreen(QStringLiteral("frmPort"), OpenPortScreen);
    frmHollimar::SetBackupDueTest(BaR_IsBackupDue);
    // Reports print their data and text sections.
    InstallReportSections();
    // The grid print and the SQL console's print run the scratch report in the report viewer.
    ReportServices reports = Reports();
    reports.runReport = [](int reportIndex) { RunReport(reportIndex); };
    reports.runReportFor = [](int id, int reportIndex) { RunReportFor(id, reportIndex); };
    SetReportServices(reports);
    // The report list opens from the main window, the viewer and every record screen.
    RegisterScreen(QStringLiteral("frmReports"), [](const QVariantList&) -> QObject* { return OpenReportList(); });
    frmReportViewer::SetReportListOpener([] { OpenReportList(); });
    InstallRecordReportMenus([] { OpenReportList(); });
}
