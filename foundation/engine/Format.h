#pragma once
// The one formatter of the suite: renders the display patterns that screens, grids, reports and
// SQL use, and reads typed numbers. Numbers are shown and read with "," for thousands and "." for
// decimals whatever the locale; month and day names are English.
//
// Number patterns: up to four sections "positive;negative;zero;null". "0" is a digit that is always
// shown, "#" one shown only when it carries a value ("#.00" of 0.5 gives ".50", "#,###" of 0 gives
// the empty text), "," between digits groups thousands, "," just before the point or at the end
// divides by a thousand, "." is the decimal point (kept even with no digits after it: "0.#" of 360
// gives "360."), "%" multiplies by a hundred, "\x" and "..." are literal text, anything else is
// shown as it stands. A negative number in a pattern of one section gets a leading "-"; a number
// that rounds to zero is shown by the zero section. Rounding is half to even on the decimal value.
// Named patterns: "General Number", "Currency", "Fixed", "Standard", "Percent", "Yes/No",
// "True/False", "On/Off".
//
// Date patterns: d dd ddd dddd, m mm mmm mmmm (minutes right after h or hh, or before s), yy yyyy,
// h hh, n nn, s ss, q, y (day of the year), w (weekday, Sunday 1), AM/PM am/pm A/P a/p (12-hour
// clock); "/", ":", "-" and anything else literal. Named: "Short Date" ("mm/dd/yyyy"), "Long Date",
// "Medium Date", "General Date", "Long Time", "Medium Time", "Short Time".
#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <concepts>
#include <optional>

// A value halfway between two shown values goes to the even one on screens and in reports;
// statements' Format() takes the one away from zero, as the old query engine did.
enum class FormatRounding { HalfEven, HalfAwayFromZero };

// The amount pattern of grids, bound fields, summaries and reports.
inline const QString MoneyFormat = QStringLiteral("#,###.00;(#,###.00);0.00;0.00");

QString Format(Currency value, const QString& pattern, FormatRounding rounding = FormatRounding::HalfEven);
QString Format(double value, const QString& pattern, FormatRounding rounding = FormatRounding::HalfEven);
QString FormatInteger(qint64 value, const QString& pattern,
                      FormatRounding rounding = FormatRounding::HalfEven);
template <std::integral T>
requires(!std::same_as<T, bool>) QString Format(T value, const QString& pattern)
{
    return FormatInteger(static_cast<qint64>(value), pattern);
}
QString Format(const QDate& value, const QString& pattern);
QString Format(const QDateTime& value, const QString& pattern);
QString Format(const QTime& value, const QString& pattern);
// Dispatches on the value's type. A null value takes the fourth section of a number pattern (else
// the empty text); a text that reads as a number or an "mm/dd/yyyy" or ISO date is formatted as
// one, any other text is returned unchanged. Booleans format as -1 and 0.
QString Format(const QVariant& value, const QString& pattern);
// Whether the pattern formats dates: a named date or time format, or date letters (d, m, y, h, n,
// s, w, q) and no "0" or "#" placeholder.
bool IsDatePattern(const QString& pattern);
// Without a pattern: the number in its shortest form with up to 15 significant digits, "." as the
// decimal point, no thousands separators ("0.065", "150", "-2", "1e+16").
QString FormatGeneral(double value);

// Reads a typed number: blanks around it, a leading "+" or "-", a "$", parentheses for a negative
// amount, "," between the digits of the whole part, "." for the decimals, an exponent. Gives the
// same number as plain C-locale text ("-1234.5", "1e3"), or nothing when the text is no number.
std::optional<QString> CanonicalNumberText(const QString& text);
// CanonicalNumberText read as a double; nothing when the text is no number or out of range.
std::optional<double> ReadNumber(const QString& text);
