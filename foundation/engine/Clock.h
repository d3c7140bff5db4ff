#pragma once
// The one clock and the one random source of the suite. Engines ask here for today, now and
// chance, so tests can fix them.
#include <QDate>
#include <QDateTime>
#include <functional>

namespace Clock {
QDate today();
QDateTime now();
// Fixes the clock at the given moment (tests); an invalid value returns to the system clock.
void setNow(const QDateTime& fixed);
void setToday(const QDate& fixed);
void reset();

// A uniformly distributed number in [0, 1).
double random();
// Replaces the random source (tests); an empty function restores the default.
void setRandomSource(std::function<double()> source);
}  // namespace Clock
