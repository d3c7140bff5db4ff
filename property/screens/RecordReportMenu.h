#pragma once
// The report and document menus of a record editor with one report form: its printable report
// behind "&Print Record", the form's reports as items of the Reports menu, and the report list and
// document manager items. Without the report viewer, or those screens, the items stay disabled.
#include <QString>
#include <functional>

class QWidget;

// Connects the menu item of that name to opening the named screen, enabled while it is there.
void ConnectScreenItem(QWidget* screen, const char* item, const QString& name);

// recordId gives the record the reports run for when an item is chosen.
void BuildRecordReportMenu(QWidget* screen, int formCode, std::function<int()> recordId);
