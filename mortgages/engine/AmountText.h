#pragma once
// The two number forms of the schedule tables.
#include "Currency.h"
#include "Format.h"

#include <QString>

namespace AmountText {
// amount(): MoneyFormat, thousands separators, two decimals, negatives in parentheses.
// Two decimals, no separators, no digit before the point below 1 (".50", ".00").
inline const QString PlainPattern = QStringLiteral("#.00");

inline QString amount(Currency value)
{
    return Format(value, MoneyFormat);
}
inline QString amount(double value)
{
    return Format(value, MoneyFormat);
}
inline QString plain(Currency value)
{
    return Format(value, PlainPattern);
}
inline QString plain(double value)
{
    return Format(value, PlainPattern);
}
// The shortest ordinary decimal form, as the screens show terms and rates (30, 7.5, 0.25).
inline QString number(double value)
{
    return QString::number(value, 'g', 15);
}
} // namespace AmountText
