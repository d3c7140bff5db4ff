#include "ReportServices.h"

#include <utility>

namespace {
ReportServices g_reports;
}

ReportServices SetReportServices(ReportServices services)
{
    return std::exchange(g_reports, std::move(services));
}

const ReportServices& Reports()
{
    return g_reports;
}
