#pragma once
// The report and receipt menus of the record screens, filled from the report catalogue. A screen
// offers the named items: "mnuPrint" (its default report), the separator "mnuReportSep", the item
// array "mnuReportItem_<n>" whose item 0 exists from the start and stays hidden, and for receipts
// "mnuReceiptItem_<n>" the same way; the building screen "mnuPrintBuilding", "mnuPrintUnit",
// "mnuReportSepB", "mnuReportItemB_<n>", "mnuReportSepU" and "mnuReportItemU_<n>". Every item
// filled carries its catalogue number as its "Tag"; the screen runs it with RunReportFor for the
// record it shows. The builders touch only those items, and rebuilding replaces what was loaded.
class QAction;
class QWidget;

// The record screens' form codes, as the definitions' FORM lines give them.
namespace ReportForm {
enum : int {
    Account = 1,
    Building = 2,
    Lease = 3,
    Mileage = 4,
    Mortgage = 5,
    Tenant = 6,
    Transaction = 7,
    Unit = 8,
    WorkOrder = 9,
};
} // namespace ReportForm

// mnuPrint runs the first printable report of the form code; the items list its reports, each
// captioned "(&n) " + description, with the separator shown when there is one.
void BuildReportMenu(QWidget* form, int formCode);
// The items list the form code's receipts, each captioned "Print " + description.
void BuildReceiptMenu(QWidget* form, int formCode);
// The building's (form 2) and the selected unit's (form 8) print commands, the last printable
// report of each winning, and their reports numbered on from the building items into the unit
// items, so the one Reports menu keeps unique accelerators.
void BuildBuildingReportMenus(QWidget* form);

// The catalogue number an item of these menus runs, or 0 when the action is none of them.
int ReportMenuTag(const QAction* action);
