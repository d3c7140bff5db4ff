#include "LeaseDates.h"

namespace LeaseDates {

QDate addIntervals(const QDate& from, TermInterval interval, int count)
{
    switch (interval) {
    case TermInterval::Weeks:
        return from.addDays(7 * static_cast<qint64>(count));
    case TermInterval::Years:
        return from.addYears(count);
    case TermInterval::Months:
        break;
    }
    return from.addMonths(count);
}

QDate termEnd(const QDate& renewed, const QString& termType, int term)
{
    return addIntervals(renewed, termInterval(termType), term);
}

std::optional<QDate> readDate(const DbValue& value)
{
    if (value.type() != DbValue::Type::Text)
        return std::nullopt;
    // The walk reads the same few date texts of a lease on every day it walks; parsing is the
    // costly part, so the last few texts are remembered (the engine runs on one thread).
    struct Parsed {
        QString text;
        QDate day;
    };
    static Parsed recent[4];
    static int next = 0;
    const QString text = value.toString();
    for (const Parsed& p : recent) {
        if (!p.text.isNull() && p.text == text)
            return p.day.isValid() ? std::optional<QDate>(p.day) : std::nullopt;
    }
    const QDate day = value.toDate();
    recent[next] = {text, day};
    next = (next + 1) % 4;
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<int> shortDaySpan(const QDate& from, const QDate& to)
{
    const qint64 days = from.daysTo(to);
    if (days > 32767 || days < -32768)
        return std::nullopt;
    return static_cast<int>(days);
}

} // namespace LeaseDates
