#pragma once
// Small stateless text and number routines shared by screens, the binding layer, the report
// parser and the mortgage engine.
//
// Typed numbers are read with "," for thousands and "." for decimals whatever the locale (see
// CanonicalNumberText in Format.h). Arrays that the routines fill hold piece 1 at index 0.
#include "Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text as an amount; 0 when it is no amount (no error reaches the caller).
Currency SafeCCur(const QString& text);

// 0 for an empty or blank text, else the text as a number. A text that is not a number, or a
// number out of the type's range, is a failed conversion: the result is 0 and *ok is set to false,
// so a caller that stores the value must check ok (or IsNumericText) and tell the user.
double NumOrZeroDbl(const QString& text, bool* ok = nullptr);
float NumOrZeroSng(const QString& text, bool* ok = nullptr);
// Whole numbers round to the nearest, halves to the even number (2.5 gives 2, 3.5 gives 4).
int NumOrZeroInt(const QString& text, bool* ok = nullptr); // 16-bit range
int NumOrZeroLng(const QString& text, bool* ok = nullptr); // 32-bit range
// True when the NumOrZero routines would read the text without failing (blank counts).
bool IsNumericText(const QString& text);

// The number at the start of a text, locale-independent: leading blanks skipped, an optional sign,
// "." as the decimal point, an optional exponent; the longest such number is taken and a text
// without one gives 0 ("12.5abc" gives 12.5).
double LeadingNumber(const QString& text);

// True when the text is "TRUE" in any letter case; blanks count.
bool IsTrueText(const QString& text);
// Trimmed; then, when longer than one character, one leading and one trailing double quote are
// each removed when present. A lone double quote becomes empty.
QString StripQuotes(const QString& text);

// Splits at the delimiter into items, each passed through StripQuotes; returns the count. A text
// that is blank leaves items as they were and returns 0. Adjacent delimiters give empty pieces.
int SplitToArray(QStringList& items, const QString& text, const QString& delimiter);
// Field n (from 1) of the text split at every delimiter; "" when there are fewer fields.
QString GetField(const QString& text, int n, const QString& delimiter);
// Token 1 is the text before the first delimiter ("" when there is none or the text starts with
// one); token n is the text after the (n-1)th delimiter up to the next one or the end.
QString GetToken(const QString& text, const QString& delimiter, int n);
// The upper bound of an array counted from 1: its size, or -1 for an array never filled.
template <typename T> int SafeUBound(const QList<T>& items)
{
    return items.isEmpty() ? -1 : static_cast<int>(items.size());
}

// As SplitToArray, into numbers read with LeadingNumber; pieces are not unquoted.
int SplitToNumbers(QList<double>& values, const QString& text, const QString& delimiter);
// Each number in its shortest form with up to 15 significant digits and "." as the decimal point,
// joined by the delimiter; "" for an empty list. SplitToNumbers reads the text back.
QString JoinNumbers(const QList<double>& values, const QString& delimiter);
