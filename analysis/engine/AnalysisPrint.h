#pragma once
// The report definitions of both analyses go into the scratch report, which the report viewer
// then runs as catalogue entry 1.
#include <QString>
#include <QStringList>

// The disclaimer paragraph that closes both analysis reports.
QString AnalysisDisclaimer();

// Writes the lines into the scratch report (ReportsPath + "SysReport"), each ended by CR LF. False,
// with the reason in *why, when the file cannot be written.
bool WriteScratchDefinition(const QStringList& lines, QString* why);
