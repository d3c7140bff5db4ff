#pragma once
// The diagnostics run as the program's windows start it: the screen's size for the log and the
// wait cursor while it runs.
#include "Diagnostics.h"

DiagnosticsHost ScreenDiagnosticsHost();
