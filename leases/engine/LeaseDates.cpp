#include "LeaseDates.h"

#include <QRegularExpression>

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

std::optional<QDate> readDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.captured(4).toInt(), m.captured(1).toInt(), m.captured(3).toInt());
    if (!day.isValid())
        return std::nullopt;
    return day;
}

std::optional<QDate> readDate(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDate) {
        const QDate day = value.toDate();
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    return readDate(value.toString());
}

QString dateText(const QDate& day) { return day.toString(QStringLiteral("MM/dd/yyyy")); }

std::optional<int> shortDaySpan(const QDate& from, const QDate& to)
{
    const qint64 days = from.daysTo(to);
    if (days > 32767 || days < -32768)
        return std::nullopt;
    return static_cast<int>(days);
}

}  // namespace LeaseDates
