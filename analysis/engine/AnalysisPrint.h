#pragma once
// The print command of both analyses: the report definition goes into the scratch report, which
// the report viewer then runs as catalogue entry 1.
#include <QStringList>

class QObject;

// The disclaimer paragraph that closes both analysis reports.
QString AnalysisDisclaimer();

// Writes the lines into the scratch report and runs catalogue entry 1 in the report viewer.
// False, after telling the user why, when the file cannot be written or no report viewer is
// installed in this program (the definition is then left written for a later run).
bool PrintScratchReport(const QStringList& lines, QObject* owner = nullptr);
