#pragma once
// Files the start-up and the main window handle in the program folder.
#include <QString>

// Deletes every file of the program folder (AppPath) whose name begins with "tmp" and then every
// one ending in ".tmp": the merged-document copies left behind by earlier runs. Folders and files
// elsewhere are not touched; every error is ignored.
void DeleteTempFiles();

// Writes the scratch report definition ReportsPath + SysReportName that prints the given SELECT as
// a table under the title "Moravex Data View", replacing what the file held, every line ended by
// CR LF. False, with the reason in *why, when the Reports folder cannot be made or the file cannot
// be written; a file that was there is then left as it was.
bool WriteGridReport(const QString& sql, QString* why = nullptr);
// The text WriteGridReport writes.
QString GridReportText(const QString& sql);
