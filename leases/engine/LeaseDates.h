#pragma once
// Calendar arithmetic of leases; the interval of a TermType is termInterval (RecordTypes.h).
// A month or year step from a day the target month lacks lands on that month's last day, and
// further steps go on from the clamped day (31st, 28th, 28th).
#include "DbValue.h"
#include "RecordTypes.h"

#include <QDate>
#include <QString>
#include <optional>

namespace LeaseDates {

// One addition of count intervals (count may be negative).
QDate addIntervals(const QDate& from, TermInterval interval, int count);

// One interval further on.
inline QDate nextDue(const QDate& from, TermInterval interval)
{
    return addIntervals(from, interval, 1);
}

// The end of the current term: DateRenewed plus Term intervals, added in one step, so a term of
// 12 months renewed on Jan 31 ends on Jan 31 of the next year.
QDate termEnd(const QDate& renewed, const QString& termType, int term);

// A stored date field (the forms db_ParseDate reads); Null, empty text and text that is no
// possible day give no date.
std::optional<QDate> readDate(const DbValue& value);

// One date field of a row read over many days of a walk: the text is parsed again only when it
// has changed since the last read.
class DateMemo {
public:
    const std::optional<QDate>& read(const DbValue& value)
    {
        if (!m_read || !(value == m_text)) {
            m_text = value;
            m_day = readDate(value);
            m_read = true;
        }
        return m_day;
    }

private:
    DbValue m_text;
    std::optional<QDate> m_day;
    bool m_read = false;
};

// Days from one day to another as a 16-bit count; no value when the span does not fit.
std::optional<int> shortDaySpan(const QDate& from, const QDate& to);

} // namespace LeaseDates
