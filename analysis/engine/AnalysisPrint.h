#pragma once
// The report definitions of both analyses go into the scratch report, which the report viewer
// then runs as catalogue entry 1.
#include <QString>
#include <QStringList>

// The disclaimer paragraph that closes both analysis reports.
QString AnalysisDisclaimer();

// The lines both reports share: the opening [GENERAL] and [HEADER] with the title; a [TEXT]
// section's paragraph, an empty paragraph and the start of its table; the closing disclaimer
// section and [FOOTER].
void OpenAnalysisReport(QStringList& lines, const QString& title);
void OpenReportTable(QStringList& lines, const QString& paragraph);
void CloseAnalysisReport(QStringList& lines);

// Writes the lines into the scratch report (ReportsPath + "SysReport"), each ended by CR LF. False,
// with the reason in *why, when the file cannot be written.
bool WriteScratchDefinition(const QStringList& lines, QString* why);
