#include "ReportSections.h"

#include "clsRptData.h"
#include "clsRptText.h"

std::unique_ptr<ReportSectionObject> NewReportSection(ReportSectionKind kind)
{
    if (kind == ReportSectionKind::Data)
        return std::make_unique<clsRptData>();
    return std::make_unique<clsRptText>();
}

void InstallReportSections()
{
    SetReportSectionFactory(NewReportSection);
}
