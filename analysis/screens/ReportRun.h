#pragma once
// The print command of both analysis editors: the definition their engine wrote is run in the
// report viewer as catalogue entry 1.
#include <QString>

class QObject;

// After the engine wrote (or failed to write) the scratch definition: runs it in the report
// viewer, or tells the user why not (the file could not be written, or no report viewer is
// installed in this program, in which case the definition stays written). True when it ran.
bool RunScratchReport(bool written, const QString& why, QObject* owner);
