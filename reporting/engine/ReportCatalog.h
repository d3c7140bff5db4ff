#pragma once
// The report catalogue: every report and receipt the program can print, built once at start-up
// from the definition files of the Reports folder and kept until exit. A report is named by its
// number in the list, counted from 1; entry 1 is always the scratch definition "SysReport".
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace ReportKind {
enum : int {
    Scratch = 1,   // the scratch definition SysReport
    Report = 2,    // a "*.rpt" file
    Printable = 3, // a report with PRINT on: its record screen's default report
    Receipt = 4,   // a "*.rcpt" file
};
} // namespace ReportKind

struct ReportCatalogEntry {
    QString FileName;          // name inside ReportsPath, with its extension
    int Kind = 0;              // ReportKind
    int FormCode = 0;          // record screen: 0 none, 1 account ... 9 work order
    int Tab = 0;               // report list tab: 0 all, 1 detail, 2 financial, 3 summary
    QString Description;       // name in menus, the list and the viewer
    QString Notes;             // explanation shown by the report list
    int Icon = 0;              // report list icon: 0 none, 1 account ... 8 work order
    int SelectKind = 0;        // record-type code of the record the report asks for; 0 none
    bool SelectDetail = false; // the report list offers full detail or summary
    bool SelectYear = false;   // the report list offers a year
    int DateRange = 0;         // fixed range: 0 none, 1 current, 2 trailing, 3 previous year, 4 chosen
    // Run values of the last use, written by the starters, the report list and the viewer.
    qint32 SelectedId = 0; // selected record, 0 none
    int DetailLevel = 1;   // 1 full detail, 2 summary
    QString SelectedYear;  // four digits
    int DateMode = 4;      // 1 year to date, 2 trailing year, 3 previous year, 4 custom
    QDate StartDate;       // custom range; a null date until a starter sets it
    QDate EndDate;
    int Orientation = 0; // 0 portrait, 1 landscape
};

// Entry n at index n - 1.
extern QList<ReportCatalogEntry> ReportCatalog;
extern int ReportCount;

// The largest number of entries: the count is a 16-bit number.
inline constexpr int MaxReportCount = 32767;

// Replaces the catalogue with SysReport, then the "*.rpt" files and then the "*.rcpt" files of
// ReportsPath, each kind in the order of their names. The extensions match in any letter case.
// A file that cannot be read keeps its entry with the loading values; a missing folder gives
// entry 1 alone.
void LoadReportCatalog();

// An entry with the loading values for a file of the given kind: the description is the file
// name without its extension, the selected year the current one.
ReportCatalogEntry NewCatalogEntry(const QString& fileName, int kind);
// Applies the catalogue keys of a definition's [GENERAL] sections to the entry, in file order. A
// receipt (Kind 4) takes only DESCRIPTION, NOTES and FORM.
void ApplyCatalogKeys(ReportCatalogEntry& entry, const QStringList& lines);

// "SysReport", the file name of entry 1.
QString ScratchReportName();

// Entry reportIndex (from 1); nullptr outside 1 to ReportCount.
ReportCatalogEntry* ReportCatalogAt(int reportIndex);
// The number (from 1) of the first printable report (Kind 3) of a form code; 0 when none.
int FindPrintableReport(int formCode);
