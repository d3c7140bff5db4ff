#include "ReportStarter.h"

#include "Clock.h"
#include "ReportCatalog.h"

void SetRunValuesForRecord(ReportCatalogEntry& entry, qint32 id)
{
    const QDate today = Clock::today();
    entry.SelectedId = id;
    entry.DetailLevel = 1;
    entry.SelectedYear = QString::number(today.year()).rightJustified(4, QLatin1Char('0'));
    entry.DateMode = 4;
    entry.StartDate = today.addYears(-1);
    entry.EndDate = today;
}
