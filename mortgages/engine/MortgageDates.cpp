#include "MortgageDates.h"

#include <QStringList>
#include <cstdio>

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
    // A schedule writes one for each of its periods: formatted straight, not through arg().
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    if (day.isValid() && y >= 0 && y <= 9999) {
        char text[16];
        const int n = std::snprintf(text, sizeof text, "%d/%d/%04d", m, d, y);
        return tenCharacters(QString::fromLatin1(text, n));
    }
    return tenCharacters(
        QStringLiteral("%1/%2/%3").arg(day.month()).arg(day.day()).arg(day.year(), 4, 10, QChar('0')));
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
