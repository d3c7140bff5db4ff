#pragma once
// The splash box's pauses at start-up: about a second each, on a clock of seconds since midnight.
#include <functional>

// Seconds since midnight of the suite's clock, with fractions.
double SecondsSinceMidnight();

// Waits while the clock is not past its start value (the clock rounded half to even) plus one
// second, so between half a second and a second and a half. It stops at once when the clock
// reads less than its first reading (midnight passed), and after two seconds of real time whatever
// the clock says, so a stopped clock cannot hold the start-up. It does not yield.
void SplashWait(const std::function<double()>& clock = SecondsSinceMidnight);
