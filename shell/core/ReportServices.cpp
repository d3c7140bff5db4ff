#include "ReportServices.h"

#include <utility>

namespace {
ReportServices g_reports;
}

ReportServices SetReportServices(ReportServices services) { return std::exchange(g_reports, std::move(services)); }

const ReportServices& Reports() { return g_reports; }

void LoadReportCatalog()
{
    if (g_reports.loadCatalog)
        g_reports.loadCatalog();
}

int FindPrintableReport(int formCode)
{
    if (!g_reports.catalog)
        return 0;
    const QList<ReportCatalogEntry> entries = g_reports.catalog();
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].formCode == formCode && entries[i].kind == 3)
            return i + 1;
    }
    return 0;
}
