#pragma once
// Exact decimal values for the formatter: digits times a power of ten, so rounding for display
// works on the decimal value the user sees and not on its binary approximation.
#include "Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

struct Decimal {
    bool negative = false;
    QString digits; // no leading zeros; empty for zero
    int exponent = 0;

    static Decimal fromInteger(qint64 value);
    static Decimal fromCurrency(Currency value);
    // The shortest decimal text that reads back as the same double.
    static Decimal fromDouble(double value);

    bool isZero() const { return digits.isEmpty(); }
    // Multiplies by 10^powerOfTen.
    void scale(int powerOfTen) { exponent += isZero() ? 0 : powerOfTen; }
    // Rounds to the given number of decimals, a half to the even neighbour or away from zero.
    void roundTo(int decimals, bool halfAwayFromZero = false);
    // The digits before the point, "" for a value below one.
    QString integerDigits() const;
    // Exactly `count` digits after the point (after roundTo(count)).
    QString fractionDigits(int count) const;

private:
    void normalize();
};

// Date side of the formatter (FormatDate.cpp).
std::optional<QDateTime> dateOfVariant(const QVariant& value);
