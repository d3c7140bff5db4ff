#pragma once
// The real posting engines behind the daily catch-up: the automatic events, the mortgages and
// the leases, each of which reports the records it could not bring up to date.
#include "DailyUpdate.h"

#include <memory>

std::shared_ptr<CatchUpEngines> MakePostingEngines();

// Connects everything of the other subsystems the program uses: the posting engines, and the
// screens and services that have joined so far.
void ConnectHollimarParts();
