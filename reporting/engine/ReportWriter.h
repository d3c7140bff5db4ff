#pragma once
// Writing report definitions, above all the scratch definition SysReport that the grid print, the
// SQL console and the analyses overwrite before they run report 1.
#include <QString>
#include <QStringList>

// ReportsPath + "SysReport".
QString ScratchReportPath();

// Writes the lines as UTF-8, each ended by CR LF, replacing the file only once it is complete. A
// line holding line breaks (a query typed over several lines) is joined with blanks, so every key
// stays on its one line. Makes the file's folder when it is missing. False, with the reason in
// *why, when the file cannot be written; a file that was there is then left as it was.
bool WriteReportDefinition(const QString& path, const QStringList& lines, QString* why = nullptr);

// The scratch definition that prints the rows of one query as a table under a title: [GENERAL],
// [HEADER] with Title= and SubTitle= (no SubTitle line when subTitle is empty), [DATA] with
// SQLQuery=, the bare key ShowTable and TableUnits= (none when tableUnits is empty), and
// [FOOTER], with an empty line after each part.
QStringList ScratchReportLines(const QString& title, const QString& subTitle, const QString& sqlQuery,
                               const QString& tableUnits = QString());
// Writes those lines to ScratchReportPath().
bool WriteScratchReport(const QString& title, const QString& subTitle, const QString& sqlQuery,
                        QString* why = nullptr, const QString& tableUnits = QString());
