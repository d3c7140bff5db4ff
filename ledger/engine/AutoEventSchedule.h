#pragma once
// When a scheduled automatic event is due: the calendar of its interval kinds. Adding months or
// years to a day the target month lacks gives that month's last day.
#include "DbValue.h"

#include <QDate>
#include <QString>

// Why a scheduled event with this interval cannot be run; empty when the interval is sound. The
// kind must be one of Day, Week, Month, Day of Month and Year; the period must be given and at
// least 1, and for Day of Month at most 31. Such an event would otherwise fire on every pass.
QString AutoEventIntervalProblem(const DbValue& IntervalType, const DbValue& IntervalPeriod);

// The given day of that month, or the month's last day when it has fewer days.
QDate DayOfMonthIn(int year, int month, int day);

// The date an event with a sound interval is next due on. lastRun is invalid for an event that
// never fired: Day, Week, Month and Year events are then due today; a Day of Month event is due
// on this month's day, or, when today is past it, on that day of the next month.
QDate NextAutoEventRun(int IntervalType, int IntervalPeriod, const QDate& lastRun, const QDate& today);
