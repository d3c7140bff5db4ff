#include "MortgageDates.h"

#include <QStringList>
#include <algorithm>
#include <unordered_map>

namespace MortgageDates {

QDate readDate(const QString& text)
{
    const QString t = text.trimmed();
    const QChar separator = t.contains('/') ? QChar('/') : QChar('-');
    const QStringList parts = t.split(separator);
    if (parts.size() != 3)
        return {};
    int values[3];
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        if (part.isEmpty() || part.size() > (i == 2 ? 4 : 2))
            return {};
        for (QChar ch : part)
            if (!ch.isDigit())
                return {};
        values[i] = part.toInt();
    }
    int year = values[2];
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900; // the usual window for two-digit years
    return QDate(year, values[0], values[1]);
}

QString dueDateText(const QDate& day)
{
    if (day.isValid())
        return DueDay(day).text();
    return tenCharacters(
        QStringLiteral("%1/%2/%3").arg(day.month()).arg(day.day()).arg(day.year(), 4, 10, QChar('0')));
}

DueDay::DueDay(const QDate& date)
{
    date.getDate(&year, &month, &day);
}

void DueDay::nextMonth()
{
    if (++month > 12) {
        month = 1;
        if (++year == 0) // there is no year 0
            year = 1;
    }
    static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = year < 1 ? year + 1 : year; // the proleptic calendar's leap years before 1 AD
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    day = std::min(day, Lengths[month - 1] + (month == 2 && leap ? 1 : 0));
}

QString DueDay::text() const
{
    if (year < 0 || year > 9999)
        return tenCharacters(QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year, 4, 10, QChar('0')));
    // The schedules of a catch-up share their due dates: each text is made once and shared, not
    // made and freed again for every period of every loan.
    thread_local std::unordered_map<int, QString> made;
    const int key = (year * 13 + month) * 32 + day;
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    if (made.size() >= 1 << 16)
        made.clear();
    // Formatted straight into its ten characters, not through arg() or printf.
    char16_t text[10];
    char16_t* out = text;
    const auto number = [&out](int value) {
        if (value >= 10)
            *out++ = char16_t(u'0' + value / 10);
        *out++ = char16_t(u'0' + value % 10);
    };
    number(month);
    *out++ = u'/';
    number(day);
    *out++ = u'/';
    for (int divisor = 1000; divisor >= 1; divisor /= 10)
        *out++ = char16_t(u'0' + year / divisor % 10);
    while (out < text + 10)
        *out++ = u' ';
    return made.emplace(key, QString(reinterpret_cast<const QChar*>(text), 10)).first->second;
}

QString tenCharacters(const QString& text)
{
    return text.leftJustified(10, QChar(' '), true);
}

int monthsBetween(const QDate& a, const QDate& b)
{
    return (b.year() - a.year()) * 12 + (b.month() - a.month());
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

} // namespace MortgageDates
