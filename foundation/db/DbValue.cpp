#include "DbValue.h"

#include <QRegularExpression>
#include <cmath>

namespace {
// Whole-number rounding of the old runtime: halves to the even neighbour.
int64_t roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    // Beyond 2^63 there is no whole number of the type: the nearest one it has.
    if (v >= 9223372036854775808.0)
        return INT64_MAX;
    if (v < -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(std::nearbyint(v));
}

// Whether a text can be a number in the C locale at all: its first character after blanks is a
// digit, a sign or a decimal point. Most texts of a row are names, and are seen at once not to be.
bool mayBeNumber(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || u == u'+' || u == u'-' || u == u'.';
    }
    return false;
}

std::optional<double> numberFromText(const QString& text)
{
    if (!mayBeNumber(text))
        return std::nullopt;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok); // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
} // namespace

bool DbValue::operator==(const DbValue& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Null:
        return true;
    case Type::Integer:
        return m_p.integer == other.m_p.integer;
    case Type::Real:
        return m_p.real == other.m_p.real;
    case Type::Currency:
        return m_p.amount == other.m_p.amount;
    case Type::Boolean:
        return m_p.flag == other.m_p.flag;
    case Type::Text:
        return m_p.text == other.m_p.text;
    }
    return false;
}

bool DbValue::isNumber() const
{
    const Type t = type();
    return t == Type::Integer || t == Type::Real || t == Type::Currency || t == Type::Boolean;
}

int64_t DbValue::convertToInt64() const
{
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Integer:
        return m_p.integer;
    case Type::Real:
        return roundHalfEven(m_p.real);
    case Type::Currency:
        return divideRoundHalfEven(m_p.amount.raw(), Currency::Scale);
    case Type::Boolean:
        return m_p.flag ? 1 : 0;
    case Type::Text: {
        if (!mayBeNumber(m_p.text))
            return 0;
        const QString t = m_p.text.trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return n;
        const auto d = numberFromText(t);
        return d ? roundHalfEven(*d) : 0;
    }
    }
    return 0;
}

double DbValue::toDouble() const
{
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Integer:
        return static_cast<double>(m_p.integer);
    case Type::Real:
        return m_p.real;
    case Type::Currency:
        return m_p.amount.toDouble();
    case Type::Boolean:
        return m_p.flag ? 1 : 0;
    case Type::Text:
        return numberFromText(m_p.text).value_or(0);
    }
    return 0;
}

Currency DbValue::convertToCurrency() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Integer:
        return Currency::fromUnits(m_p.integer);
    case Type::Real:
        return Currency::fromDouble(m_p.real);
    case Type::Currency:
        return m_p.amount;
    case Type::Boolean:
        return Currency::fromUnits(m_p.flag ? 1 : 0);
    case Type::Text:
        return Currency::parse(m_p.text).value_or(Currency());
    }
    return {};
}

bool DbValue::toBool() const
{
    switch (type()) {
    case Type::Null:
        return false;
    case Type::Integer:
        return m_p.integer != 0;
    case Type::Real:
        return m_p.real != 0;
    case Type::Currency:
        return !m_p.amount.isZero();
    case Type::Boolean:
        return m_p.flag;
    case Type::Text: {
        const QString t = m_p.text.trimmed();
        if (t.compare("True", Qt::CaseInsensitive) == 0 || t.compare("Yes", Qt::CaseInsensitive) == 0 ||
            t.compare("On", Qt::CaseInsensitive) == 0)
            return true;
        const auto d = numberFromText(t);
        return d && *d != 0;
    }
    }
    return false;
}

QString DbValue::toString() const&
{
    switch (type()) {
    case Type::Null:
        return QString();
    case Type::Integer:
        return QString::number(m_p.integer);
    case Type::Real:
        return QString::number(m_p.real, 'g', 15);
    case Type::Currency:
        return m_p.amount.toString();
    case Type::Boolean:
        return m_p.flag ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Text:
        return m_p.text;
    }
    return QString();
}

QDate DbValue::toDate() const
{
    return type() == Type::Text ? db_ParseDate(m_p.text) : QDate();
}

QString db_Quote(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString db_QuoteName(const QString& name)
{
    QString out = name;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString db_DateText(const QDate& date)
{
    // Every row a catch-up writes carries one: formatted straight from the date's parts.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (date.isValid() && y >= 1 && y <= 9999) {
        const auto digit = [](int n) { return QChar(u'0' + n); };
        const QChar text[10] = {digit(m / 10),      digit(m % 10),       QChar(u'/'),
                                digit(d / 10),      digit(d % 10),       QChar(u'/'),
                                digit(y / 1000),    digit(y / 100 % 10), digit(y / 10 % 10),
                                digit(y % 10)};
        return QString(text, 10);
    }
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString db_SqlDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString db_DateLiteral(const QDate& date)
{
    return date.isValid() ? db_Quote(db_SqlDate(date)) : QStringLiteral("NULL");
}

QDate db_ParseDate(const QString& text)
{
    // Month first (the stored form, with "/" or "-"), or ISO year first; an optional time follows.
    static const QRegularExpression monthFirst(QStringLiteral(
        R"re(^\s*(\d{1,2})([/-])(\d{1,2})\2(\d{4}|\d{2})(?:[ T]\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?(?:\s*[AaPp][Mm])?)?\s*$)re"));
    static const QRegularExpression yearFirst(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?\s*$)"));
    if (text.isEmpty())
        return QDate();
    if (const auto m = yearFirst.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        int year = m.captured(4).toInt();
        if (m.captured(4).size() == 2)
            year += year < 30 ? 2000 : 1900; // the old runtime's window for two-digit years
        return QDate(year, m.captured(1).toInt(), m.captured(3).toInt());
    }
    return QDate();
}
