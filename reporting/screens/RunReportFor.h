#pragma once
// Starting a report for one record, as the record screens' report items and print commands do.
#include <QtGlobal>
#include <functional>

// Gives catalogue entry reportIndex the run values of record id (full detail, this year, the
// last twelve months) and runs it in the program's viewer. An index outside the catalogue does
// nothing.
void RunReportFor(qint32 id, int reportIndex);

// Connects the editor base's report menus to the catalogue's builders, this starter and the given
// opener of the report list.
void InstallRecordReportMenus(std::function<void()> openReportList);
