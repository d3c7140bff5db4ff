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
#include <new>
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
    DbValue(int v) : DbValue(static_cast<long long>(v)) {}
    DbValue(unsigned v) : DbValue(static_cast<long long>(v)) {}
    DbValue(long v) : DbValue(static_cast<long long>(v)) {}
    DbValue(long long v) : m_type(Type::Integer) { m_p.integer = static_cast<int64_t>(v); }
    DbValue(double v) : m_type(Type::Real) { m_p.real = v; }
    DbValue(bool v) : m_type(Type::Boolean) { m_p.flag = v; }
    DbValue(Currency v) : m_type(Type::Currency) { m_p.amount = v; }
    DbValue(const QString& v) : m_type(Type::Text) { new (&m_p.text) QString(v); }
    DbValue(QString&& v) : m_type(Type::Text) { new (&m_p.text) QString(std::move(v)); }
    DbValue(const char* v) : DbValue(QString::fromUtf8(v)) {}
    DbValue(const QDate&) = delete; // see the note at the top

    // Copied and moved a great deal (parameters, changes, rows added): a number is its 8 bytes.
    DbValue(const DbValue& other) : m_type(other.m_type)
    {
        if (m_type == Type::Text)
            new (&m_p.text) QString(other.m_p.text);
        else
            copyNumber(other);
    }
    DbValue(DbValue&& other) noexcept : m_type(other.m_type)
    {
        if (m_type == Type::Text)
            new (&m_p.text) QString(std::move(other.m_p.text));
        else
            copyNumber(other);
    }
    DbValue& operator=(const DbValue& other)
    {
        if (this != &other) {
            if (m_type == Type::Text && other.m_type == Type::Text) {
                m_p.text = other.m_p.text;
            } else {
                this->~DbValue();
                new (this) DbValue(other);
            }
        }
        return *this;
    }
    DbValue& operator=(DbValue&& other) noexcept
    {
        if (this != &other) {
            if (m_type == Type::Text && other.m_type == Type::Text) {
                m_p.text = std::move(other.m_p.text);
            } else {
                this->~DbValue();
                new (this) DbValue(std::move(other));
            }
        }
        return *this;
    }
    ~DbValue()
    {
        if (m_type == Type::Text)
            m_p.text.~QString();
    }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const; // Integer, Real, Currency or Boolean

    // Conversions as the old runtime made them: Null gives 0, "" or False; a text converts when it
    // is a number in the C locale, else 0; reals round to whole numbers half to even.
    int toInt() const { return static_cast<int>(toInt64()); }
    int64_t toInt64() const { return m_type == Type::Integer ? m_p.integer : convertToInt64(); }
    double toDouble() const;
    Currency toCurrency() const { return m_type == Type::Currency ? m_p.amount : convertToCurrency(); }
    bool toBool() const;       // non-zero numbers; texts "True", "Yes", "On" or a non-zero number
    QString toString() const&; // C-locale numbers, currency without trailing zeros, "True"/"False"
    QString toString() &&      // a value about to go gives up its text
    {
        if (m_type == Type::Text)
            return std::move(m_p.text);
        return static_cast<const DbValue&>(*this).toString();
    }
    QDate toDate() const; // texts in the forms db_ParseDate reads; invalid otherwise
    const QString* text() const { return m_type == Type::Text ? &m_p.text : nullptr; } // no copy

    // The same type and the same value (texts with regard to case; a NaN equals nothing).
    bool operator==(const DbValue& other) const;

private:
    void copyNumber(const DbValue& other) // the member the type says, as a union is read
    {
        switch (m_type) {
        case Type::Integer:
            m_p.integer = other.m_p.integer;
            break;
        case Type::Real:
            m_p.real = other.m_p.real;
            break;
        case Type::Currency:
            m_p.amount = other.m_p.amount;
            break;
        case Type::Boolean:
            m_p.flag = other.m_p.flag;
            break;
        case Type::Null:
        case Type::Text:
            break;
        }
    }
    int64_t convertToInt64() const;
    Currency convertToCurrency() const;
    union Payload {
        Payload() : integer(0) {}
        ~Payload() {}
        int64_t integer;
        double real;
        Currency amount;
        bool flag;
        QString text;
    } m_p;
    Type m_type = Type::Null;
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
