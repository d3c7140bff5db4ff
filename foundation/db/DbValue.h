#pragma once
// One value read from or written to the database, and the text helpers every statement builder
// uses: quoting of literals and identifiers, and the two date forms (stored "mm/dd/yyyy" text and
// the 'yyyy-mm-dd' form that DateValue() returns and statements compare with).
//
//   DbValue v = 12;            // integer       DbValue(Currency::fromUnits(5))  // currency
//   DbValue s = "O'Brien";     // text          DbValue()                        // Null
//   v.toInt(), s.toString(), v.toCurrency(), DbValue().isNull()
//
// A QDate is deliberately not a DbValue: as a bound parameter it would be ambiguous between the
// stored form and the compared form. Bind db_DateText(d) to store, db_SqlDate(d) to compare.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

// Column kinds, numbered as the ADO field types the rest of the suite tests for.
enum class FieldKind : int {
    Empty = 0,    // a column of no known kind (an expression that gave only Nulls)
    Integer = 3,  // INTEGER
    Double = 5,   // DOUBLE
    Currency = 6, // CURRENCY (stored as REAL, read rounded to four decimals)
    Date = 7,     // DATETIME, or an expression column of 'yyyy-mm-dd' texts
    Boolean = 11, // BOOLEAN NOT NULL DEFAULT 0
    Text = 202,   // VARCHAR(n) COLLATE NOCASE
    Memo = 203,   // LONGTEXT COLLATE NOCASE
};

class DbValue {
public:
    enum class Type { Null, Integer, Real, Currency, Boolean, Text };

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    DbValue(int v) : m_v(static_cast<int64_t>(v)) {}
    DbValue(unsigned v) : m_v(static_cast<int64_t>(v)) {}
    DbValue(long v) : m_v(static_cast<int64_t>(v)) {}
    DbValue(long long v) : m_v(static_cast<int64_t>(v)) {}
    DbValue(double v) : m_v(v) {}
    DbValue(bool v) : m_v(v) {}
    DbValue(Currency v) : m_v(v) {}
    DbValue(const QString& v) : m_v(v) {}
    DbValue(QString&& v) : m_v(std::move(v)) {}
    DbValue(const char* v) : m_v(QString::fromUtf8(v)) {}
    DbValue(const QDate&) = delete; // see the note at the top

    Type type() const { return static_cast<Type>(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }
    bool isNumber() const; // Integer, Real, Currency or Boolean

    // Conversions as the old runtime made them: Null gives 0, "" or False; a text converts when it
    // is a number in the C locale, else 0; reals round to whole numbers half to even.
    int toInt() const { return static_cast<int>(toInt64()); }
    int64_t toInt64() const
    {
        const int64_t* v = std::get_if<int64_t>(&m_v);
        return v ? *v : convertToInt64();
    }
    double toDouble() const;
    Currency toCurrency() const
    {
        const Currency* v = std::get_if<Currency>(&m_v);
        return v ? *v : convertToCurrency();
    }
    bool toBool() const;      // non-zero numbers; texts "True", "Yes", "On" or a non-zero number
    QString toString() const&; // C-locale numbers, currency without trailing zeros, "True"/"False"
    QString toString() && // a value about to go gives up its text
    {
        if (QString* text = std::get_if<QString>(&m_v))
            return std::move(*text);
        return static_cast<const DbValue&>(*this).toString();
    }
    QDate toDate() const;     // texts in the forms db_ParseDate reads; invalid otherwise

    bool operator==(const DbValue& other) const { return m_v == other.m_v; }

private:
    int64_t convertToInt64() const;
    Currency convertToCurrency() const;
    std::variant<std::monostate, int64_t, double, Currency, bool, QString> m_v;
};

using DbParams = std::vector<DbValue>;

// 'O''Brien': the text between single quotes with every inner quote doubled.
QString db_Quote(const QString& text);
// "Limit": an identifier between double quotes with inner double quotes doubled.
QString db_QuoteName(const QString& name);
// "mm/dd/yyyy", the stored form of a date; "" for an invalid date.
QString db_DateText(const QDate& date);
// "yyyy-mm-dd", the form DateValue() returns; bind it to compare with DateValue(field).
QString db_SqlDate(const QDate& date);
// '2024-03-01' as a quoted literal for statement text; NULL for an invalid date.
QString db_DateLiteral(const QDate& date);
// Reads "mm/dd/yyyy", "m/d/yyyy", "mm-dd-yyyy", "m/d/yy" and "yyyy-mm-dd", each optionally followed
// by a time; an invalid date for anything else (and for impossible dates such as 02/30/2024).
QDate db_ParseDate(const QString& text);
