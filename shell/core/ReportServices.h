#pragma once
// What Hollimar uses of the reporting subsystem: loading the report catalogue at start-up, the
// catalogue's entries, running an entry and running one for a record. The reporting library
// connects these when the program connects its parts; until then nothing is loaded or run and
// the commands that print stay disabled.
#include <QList>
#include <QString>
#include <functional>

struct ReportCatalogEntry {
    int kind = 0;      // 1 the scratch definition, 2 a report, 3 a printable report, 4 a receipt
    int formCode = 0;  // 1 account ... 9 work order, 0 none
    QString description;
};

struct ReportServices {
    std::function<void()> loadCatalog;                       // fills the catalogue from the Reports folder
    std::function<QList<ReportCatalogEntry>()> catalog;      // entry 1 first
    std::function<void(int reportIndex)> runReport;          // runs catalogue entry reportIndex (from 1)
    std::function<void(int id, int reportIndex)> runReportFor;
};

// Installs the services and returns the previous ones.
ReportServices SetReportServices(ReportServices services);
const ReportServices& Reports();

// Fills the catalogue; nothing when no reporting is connected.
void LoadReportCatalog();
// The catalogue index (from 1) of the first printable report (kind 3) of a form code; 0 when
// there is none.
int FindPrintableReport(int formCode);
