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

// The period a new scheduled event is stored with: a Day of Month day is kept within 1 to 31;
// the other kinds keep their period (an event every 45 days stays 45), raised to 1 when below.
int NewAutoEventPeriod(int IntervalType, int IntervalPeriod);
// The LastRun a new scheduled event starts with, so that its first run is one period after the
// day it was created (Day, Week, Month, Year: today), or the next occurrence of its day, today
// included (Day of Month: this month's day when today is past it, else that day of the previous
// month; a day the month lacks gives the month's last day). period is as NewAutoEventPeriod gives.
QDate NewAutoEventLastRun(int IntervalType, int IntervalPeriod, const QDate& today);
