#pragma once
// The two number forms of the schedule tables.
#include "Currency.h"

#include <QString>

namespace AmountText {
// "#,###.00;(#,###.00);0.00;0.00": thousands separators, two decimals, negatives in parentheses.
QString amount(Currency value);
QString amount(double value);
// "#.00": two decimals, no separators, no digit before the point below 1 (".50", ".00").
QString plain(Currency value);
QString plain(double value);
} // namespace AmountText
