#pragma once
// The parts of the other subsystems that Hollimar connects at start: the real posting engines
// behind the daily catch-up (automatic events, mortgages and leases, each reporting the records
// it could not bring up to date) and the screens that open by name.
#include "DailyUpdate.h"

#include <memory>

std::shared_ptr<CatchUpEngines> MakePostingEngines();

// Connects everything of the other subsystems the program uses: the posting engines, and the
// screens and services that have joined so far.
void ConnectHollimarParts();
