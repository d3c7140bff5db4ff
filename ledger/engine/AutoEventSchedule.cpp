#include "AutoEventSchedule.h"

#include "RecordTypes.h"

QString AutoEventIntervalProblem(const DbValue& IntervalType, const DbValue& IntervalPeriod)
{
    const int type = IntervalType.toInt();
    if (IntervalType.isNull() || type < AutoEventInterval::Day || type > AutoEventInterval::Year)
        return QStringLiteral("its interval kind (%1) is none of Day, Week, Month, Day of Month and Year")
            .arg(IntervalType.isNull() ? QStringLiteral("empty") : IntervalType.toString());
    if (IntervalPeriod.isNull())
        return QStringLiteral("it has no interval period");
    const int period = IntervalPeriod.toInt();
    if (period < 1)
        return QStringLiteral("its interval period (%1) is below 1").arg(period);
    if (type == AutoEventInterval::DayOfMonth && period > 31)
        return QStringLiteral("its day of the month (%1) is above 31").arg(period);
    return QString();
}

QDate DayOfMonthIn(int year, int month, int day)
{
    const QDate first(year, month, 1);
    return first.addDays(qMin(day, first.daysInMonth()) - 1);
}

QDate NextAutoEventRun(int IntervalType, int IntervalPeriod, const QDate& lastRun, const QDate& today)
{
    if (IntervalType == AutoEventInterval::DayOfMonth) {
        // Once fired, the runs follow the last run month by month, whatever the day says now.
        if (lastRun.isValid())
            return lastRun.addMonths(1);
        const QDate thisMonth = DayOfMonthIn(today.year(), today.month(), IntervalPeriod);
        if (today <= thisMonth)
            return thisMonth;
        const QDate nextMonth = today.addMonths(1);
        return DayOfMonthIn(nextMonth.year(), nextMonth.month(), IntervalPeriod);
    }
    if (!lastRun.isValid())
        return today;
    switch (IntervalType) {
    case AutoEventInterval::Day:
        return lastRun.addDays(IntervalPeriod);
    case AutoEventInterval::Week:
        return lastRun.addDays(7LL * IntervalPeriod);
    case AutoEventInterval::Month:
        return lastRun.addMonths(IntervalPeriod);
    case AutoEventInterval::Year:
        return lastRun.addYears(IntervalPeriod);
    default:
        return QDate();
    }
}

int NewAutoEventPeriod(int IntervalType, int IntervalPeriod)
{
    if (IntervalPeriod < 1)
        return 1;
    if (IntervalType == AutoEventInterval::DayOfMonth && IntervalPeriod > 31)
        return 31;
    return IntervalPeriod;
}

QDate NewAutoEventLastRun(int IntervalType, int IntervalPeriod, const QDate& today)
{
    if (IntervalType != AutoEventInterval::DayOfMonth)
        return today;
    const QDate month = today.day() > IntervalPeriod ? today : today.addMonths(-1);
    return DayOfMonthIn(month.year(), month.month(), IntervalPeriod);
}
