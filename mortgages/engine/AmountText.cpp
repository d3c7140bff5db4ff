#include "AmountText.h"

#include <cmath>

namespace AmountText {
namespace {

// Digits of |value| rounded to cents, with or without thousands separators.
QString digits(Currency value, bool separators)
{
    const QString fixed = value.abs().rounded(2).toFixed(2);
    QString whole = fixed.left(fixed.size() - 3);
    const QString cents = fixed.right(3);
    if (separators)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QChar(','));
    if (whole == QLatin1String("0"))
        whole.clear(); // "#" before the point shows no lone zero
    return whole + cents;
}

// A double is rounded to cents in one step: through four decimals first, 120.15495 would become
// 120.1550 and then 120.16.
Currency toCents(double value)
{
    if (!std::isfinite(value))
        return Currency();
    return Currency::parse(QString::number(value, 'f', 2)).value_or(Currency());
}

} // namespace

QString amount(Currency value)
{
    const Currency cents = value.rounded(2);
    if (cents.isZero())
        return QStringLiteral("0.00");
    const QString text = digits(cents, true);
    return cents.isNegative() ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString amount(double value)
{
    return amount(toCents(value));
}

QString plain(Currency value)
{
    const Currency cents = value.rounded(2);
    const QString text = digits(cents, false);
    return cents.isNegative() ? QLatin1Char('-') + text : text;
}

QString plain(double value)
{
    return plain(toCents(value));
}

} // namespace AmountText
