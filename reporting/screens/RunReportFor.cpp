#include "RunReportFor.h"

#include "RecordEditor.h"
#include "ReportCatalog.h"
#include "ReportMenus.h"
#include "ReportStarter.h"
#include "frmReportViewer.h"

#include <utility>

void RunReportFor(qint32 id, int reportIndex)
{
    ReportCatalogEntry* entry = ReportCatalogAt(reportIndex);
    if (!entry)
        return;
    SetRunValuesForRecord(*entry, id);
    RunReport(reportIndex);
}

void InstallRecordReportMenus(std::function<void()> openReportList)
{
    RecordEditor::SetReportHooks({BuildReportMenu, BuildReceiptMenu,
                                  [](int id, int reportIndex) { RunReportFor(id, reportIndex); },
                                  std::move(openReportList)});
}
