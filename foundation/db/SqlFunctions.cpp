#include "SqlFunctions.h"

#include "Clock.h"
#include "DbValue.h"
#include "Format.h"
#include "TextCodec.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <sqlite3.h>

namespace {
QString textArg(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? Utf8KeepingBom(p, sqlite3_value_bytes(v)) : QString();
}

bool isNullArg(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

constexpr double MinDateSerial = -657434; // 01/01/100
constexpr double MaxDateSerial = 2958465; // 12/31/9999

// The old engine's dates run from the year 100 to 9999; beyond them is no date.
bool inDateRange(const QDate& d)
{
    return d.isValid() && d >= QDate(100, 1, 1) && d <= QDate(9999, 12, 31);
}

// A float argument that is infinite (SQLite reads 1e999 so); NaN reaches a function as Null.
bool nonFinite(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_FLOAT && !std::isfinite(sqlite3_value_double(v));
}

// Whether a text names a number too large for a double, or infinity or NaN; read without regard
// to the locale.
bool beyondDoubles(const QString& text)
{
    QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double d = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), d);
    if (end != bytes.constData() + bytes.size() || bytes.isEmpty())
        return false;
    return (ec == std::errc::result_out_of_range && !text.contains(QLatin1String("e-"), Qt::CaseInsensitive)) ||
           (ec == std::errc() && !std::isfinite(d));
}

// The number an argument holds: a text as the old runtime reads it (0 when it is no number), or
// nothing when it is not finite, a text among them that names a number too large for a double.
std::optional<double> numberArg(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        const double d = sqlite3_value_double(v);
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    const QString text = textArg(v);
    if (beyondDoubles(text))
        return std::nullopt;
    return DbValue(text).toDouble();
}

// A whole number from a value, or nothing when it is not finite or lies beyond limit either way.
std::optional<int64_t> boundedWhole(sqlite3_value* v, double limit)
{
    const double d = std::nearbyint(sqlite3_value_double(v));
    if (!std::isfinite(d) || d > limit || d < -limit)
        return std::nullopt;
    return static_cast<int64_t>(d);
}

// A moment from a stored date text (with or without a time) or from a day serial of the old engine
// (days since 12/30/1899, the fraction being the time of day).
QDateTime momentArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double serial = sqlite3_value_double(v);
        // The old engine's dates run from the year 100 to 9999; beyond them is no date.
        if (!std::isfinite(serial) || serial < MinDateSerial || serial >= MaxDateSerial + 1)
            return QDateTime();
        const double days = std::floor(serial);
        const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
        const int secs = static_cast<int>(std::lround((serial - days) * 86400.0));
        // The last second of 12/31/9999 may round into the year 10000.
        const QDateTime moment = QDateTime(date, QTime(0, 0)).addSecs(secs);
        return inDateRange(moment.date()) ? moment : QDateTime();
    }
    case SQLITE_TEXT: {
        const QString text = textArg(v);
        const QDate date = db_ParseDate(text);
        if (!date.isValid())
            return QDateTime();
        static const QRegularExpression time(
            QStringLiteral(R"((\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?\s*([AaPp][Mm])?\s*$)"));
        // Compiled once: this runs for every row a date function reads.
        static const QRegularExpression timeStart(QStringLiteral("[ T]"));
        QTime t(0, 0);
        const QString trimmed = text.trimmed();
        const int blank = trimmed.indexOf(timeStart);
        if (blank > 0) {
            if (const auto m = time.match(trimmed.mid(blank + 1)); m.hasMatch()) {
                int h = m.captured(1).toInt();
                const QString ampm = m.captured(4).toUpper();
                if (ampm == QLatin1String("PM") && h < 12)
                    h += 12;
                if (ampm == QLatin1String("AM") && h == 12)
                    h = 0;
                t = QTime(h, m.captured(2).toInt(), m.captured(3).toInt());
            }
        }
        return QDateTime(date, t.isValid() ? t : QTime(0, 0));
    }
    default:
        return QDateTime();
    }
}

void resultMoment(sqlite3_context* ctx, const QDateTime& m)
{
    if (!m.isValid() || !inDateRange(m.date())) {
        sqlite3_result_null(ctx);
        return;
    }
    if (m.time() == QTime(0, 0))
        resultText(ctx, db_SqlDate(m.date()));
    else
        resultText(ctx, m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

bool truthOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0;
    case SQLITE_TEXT:
        return DbValue(textArg(v)).toBool();
    default:
        return false;
    }
}

// The two-digit-year window of the old runtime.
int fullYear(int year)
{
    return year < 0 ? year : year < 30 ? year + 2000 : year < 100 ? year + 1900 : year;
}

// Digits from p up to end, at least min and at most max of them; p is moved past them.
std::optional<int> digitsAt(const char*& p, const char* end, int min, int max)
{
    int value = 0, count = 0;
    for (; p < end && count < max && *p >= '0' && *p <= '9'; ++p, ++count)
        value = value * 10 + (*p - '0');
    return count >= min ? std::optional<int>(value) : std::nullopt;
}

// The year, month and day of a stored date text with nothing around it ("m/d/yyyy", "m-d-yyyy",
// "yyyy-m-d"), read straight from its bytes as the parser of every form reads it; valid is false
// for such a text that names no real day. Anything else is left to that parser.
struct PlainDate {
    int y = 0, m = 0, d = 0;
    bool valid = false;
};

bool isRealDay(int y, int m, int d)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

std::optional<PlainDate> plainDateText(const char* begin, const char* end)
{
    const char* p = begin;
    int y = 0, m = 0, d = 0;
    const auto first = digitsAt(p, end, 1, 4);
    if (!first || p == end)
        return std::nullopt;
    if (p - begin == 4) {
        if (*p++ != '-')
            return std::nullopt;
        const auto month = digitsAt(p, end, 1, 2);
        if (!month || p == end || *p++ != '-')
            return std::nullopt;
        const auto day = digitsAt(p, end, 1, 2);
        if (!day)
            return std::nullopt;
        y = *first, m = *month, d = *day;
    } else if (p - begin <= 2) {
        const char separator = *p++;
        if (separator != '/' && separator != '-')
            return std::nullopt;
        const auto day = digitsAt(p, end, 1, 2);
        if (!day || p == end || *p++ != separator)
            return std::nullopt;
        const char* yearStart = p;
        const auto year = digitsAt(p, end, 4, 4);
        if (!year || p - yearStart != 4)
            return std::nullopt;
        y = *year, m = *first, d = *day;
    } else {
        return std::nullopt;
    }
    if (p != end || y < 1000)
        return std::nullopt;
    return PlainDate{y, m, d, isRealDay(y, m, d)};
}

// "yyyy-mm-dd" into out (ten characters, for years of four digits).
void writeSqlDate(char* out, int y, int m, int d)
{
    const auto two = [](char* at, int value) {
        at[0] = char('0' + value / 10);
        at[1] = char('0' + value % 10);
    };
    two(out, y / 100);
    two(out + 2, y % 100);
    out[4] = '-';
    two(out + 5, m);
    out[7] = '-';
    two(out + 8, d);
}

// The last plain text DateValue read and its result: a view's statement asks for the same row's
// date in its column and in its condition, one after the other.
struct LastPlainDate {
    char text[16] = {};
    int bytes = -1;
    bool valid = false;
    char result[10] = {};
};

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        // This runs for every row of a view: no date-time object and no pattern for the plain form.
        // The stored bytes as they stand: asking for the text would copy them to end them in a zero.
        // In a database of another encoding they match no plain form, and the parser reads the text.
        const auto* begin = static_cast<const char*>(sqlite3_value_blob(argv[0]));
        const int bytes = sqlite3_value_bytes(argv[0]);
        thread_local LastPlainDate last;
        if (begin && bytes == last.bytes && std::memcmp(begin, last.text, size_t(bytes)) == 0) {
            if (last.valid)
                sqlite3_result_text(ctx, last.result, 10, SQLITE_TRANSIENT);
            else
                sqlite3_result_null(ctx);
            return;
        }
        if (begin) {
            if (const std::optional<PlainDate> plain = plainDateText(begin, begin + bytes)) {
                if (bytes <= int(sizeof last.text)) {
                    std::memcpy(last.text, begin, size_t(bytes));
                    last.bytes = bytes;
                    last.valid = plain->valid;
                    if (plain->valid)
                        writeSqlDate(last.result, plain->y, plain->m, plain->d);
                }
                if (!plain->valid) {
                    sqlite3_result_null(ctx);
                    return;
                }
                char text[10];
                writeSqlDate(text, plain->y, plain->m, plain->d);
                sqlite3_result_text(ctx, text, 10, SQLITE_TRANSIENT);
                return;
            }
        }
        // The time of day does not change the date.
        const QDate date = db_ParseDate(textArg(argv[0]));
        if (date.isValid())
            resultText(ctx, db_SqlDate(date));
        else
            sqlite3_result_null(ctx);
        return;
    }
    const QDateTime m = momentArg(argv[0]);
    if (m.isValid())
        resultText(ctx, db_SqlDate(m.date()));
    else
        sqlite3_result_null(ctx);
}

template <int Part> void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime m = momentArg(argv[0]);
    if (!m.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = m.date();
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnDateSerial(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    for (int i = 0; i < 3; ++i) {
        if (isNullArg(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // Far beyond any date: no moment, rather than numbers that overflow.
    const auto y = boundedWhole(argv[0], 1e6), mo = boundedWhole(argv[1], 1e7), d = boundedWhole(argv[2], 1e8);
    if (!y || !mo || !d) {
        sqlite3_result_null(ctx);
        return;
    }
    const int64_t months = int64_t(fullYear(static_cast<int>(*y))) * 12 + *mo - 1;
    const int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int month = static_cast<int>(months - year * 12) + 1;
    const QDate first(static_cast<int>(year), month, 1);
    resultMoment(ctx, QDateTime(first.addDays(*d - 1), QTime(0, 0)));
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString interval = textArg(argv[0]).trimmed().toLower();
    const QDateTime m = momentArg(argv[2]);
    if (!m.isValid() || isNullArg(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Ten million of any interval reaches past every date; more would overflow the arithmetic.
    const auto count = boundedWhole(argv[1], 1e7);
    if (!count) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = *count;
    QDateTime r;
    if (interval == QLatin1String("yyyy"))
        r = QDateTime(m.date().addYears(static_cast<int>(n)), m.time());
    else if (interval == QLatin1String("q"))
        r = QDateTime(m.date().addMonths(static_cast<int>(n * 3)), m.time());
    else if (interval == QLatin1String("m"))
        r = QDateTime(m.date().addMonths(static_cast<int>(n)), m.time());
    else if (interval == QLatin1String("d") || interval == QLatin1String("y") ||
             interval == QLatin1String("w"))
        r = QDateTime(m.date().addDays(n), m.time());
    else if (interval == QLatin1String("ww"))
        r = QDateTime(m.date().addDays(n * 7), m.time());
    else if (interval == QLatin1String("h"))
        r = m.addSecs(n * 3600);
    else if (interval == QLatin1String("n"))
        r = m.addSecs(n * 60);
    else if (interval == QLatin1String("s"))
        r = m.addSecs(n);
    else {
        sqlite3_result_error(ctx, "DateAdd: unknown interval", -1);
        return;
    }
    resultMoment(ctx, r);
}

// Seconds from a fixed origin, counted on the wall clock (no time-zone shifts), so that hour and
// minute boundaries count as the old engine counted them.
int64_t wallSeconds(const QDateTime& m)
{
    return QDate(1899, 12, 30).daysTo(m.date()) * 86400 + m.time().msecsSinceStartOfDay() / 1000;
}

int64_t floorDiv(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3) {
        sqlite3_result_error(ctx, "DateDiff needs an interval and two dates", -1);
        return;
    }
    const QString interval = textArg(argv[0]).trimmed().toLower();
    const QDateTime a = momentArg(argv[1]);
    const QDateTime b = momentArg(argv[2]);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate da = a.date(), db = b.date();
    const int64_t days = da.daysTo(db);
    int64_t r = 0;
    if (interval == QLatin1String("yyyy"))
        r = db.year() - da.year();
    else if (interval == QLatin1String("q"))
        r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    else if (interval == QLatin1String("m"))
        r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    else if (interval == QLatin1String("d") || interval == QLatin1String("y"))
        r = days;
    else if (interval == QLatin1String("w"))
        r = days / 7;
    else if (interval == QLatin1String("ww")) {
        // Sundays crossed: week starts counted from a Sunday origin.
        const QDate sunday(1899, 12, 31);
        r = floorDiv(sunday.daysTo(db), 7) - floorDiv(sunday.daysTo(da), 7);
    } else if (interval == QLatin1String("h"))
        r = floorDiv(wallSeconds(b), 3600) - floorDiv(wallSeconds(a), 3600);
    else if (interval == QLatin1String("n"))
        r = floorDiv(wallSeconds(b), 60) - floorDiv(wallSeconds(a), 60);
    else if (interval == QLatin1String("s"))
        r = wallSeconds(b) - wallSeconds(a);
    else {
        sqlite3_result_error(ctx, "DateDiff: unknown interval", -1);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void fnIIf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, truthOf(argv[0]) ? argv[1] : argv[2]);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (nonFinite(argv[0]))
        sqlite3_result_null(ctx); // no number, as every sibling reads it
    else if (!isNullArg(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = argc > 1 ? textArg(argv[1]) : QString();
    constexpr FormatRounding rounding = FormatRounding::HalfAwayFromZero;
    if (IsDatePattern(pattern)) {
        if (const QDateTime m = momentArg(argv[0]); m.isValid()) {
            resultText(ctx, Format(m, pattern));
            return;
        }
        // A number beyond the dates has no date to show.
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
            sqlite3_result_null(ctx);
            return;
        }
    } else if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        resultText(ctx, FormatInteger(sqlite3_value_int64(argv[0]), pattern, rounding));
        return;
    } else {
        bool ok = sqlite3_value_type(argv[0]) == SQLITE_FLOAT;
        const double v = ok ? sqlite3_value_double(argv[0]) : textArg(argv[0]).trimmed().toDouble(&ok);
        if (ok && (!std::isfinite(v) || std::fabs(v) >= 1e15)) {
            sqlite3_result_null(ctx); // beyond the amounts a pattern can show exactly
            return;
        }
        if (ok) {
            resultText(ctx, Format(v, pattern, rounding));
            return;
        }
    }
    resultText(ctx, textArg(argv[0]));
}

void fnToday(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, db_SqlDate(Clock::today()));
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Left() and Right() cannot be had: SQLite reads them as the join words. substr() serves.
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNullArg(argv[0]) || isNullArg(argv[1]) || nonFinite(argv[1]) || (argc > 2 && nonFinite(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    // Starts and lengths are 64-bit: a large one read as 32 bits would wrap to a small one.
    const QString s = textArg(argv[0]);
    const qint64 start = qMax<qint64>(1, sqlite3_value_int64(argv[1]));
    if (start > s.size()) {
        resultText(ctx, QString());
        return;
    }
    const qint64 length = argc > 2 ? qMax<qint64>(0, sqlite3_value_int64(argv[2])) : -1;
    resultText(ctx, s.mid(start - 1, length >= s.size() ? -1 : length));
}

template <int Kind> // 0 Len, 1 UCase, 2 LCase, 3 CStr
void fnText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(argv[0]);
    if (Kind == 0)
        sqlite3_result_int(ctx, static_cast<int>(s.size()));
    else
        resultText(ctx, Kind == 1 ? s.toUpper() : Kind == 2 ? s.toLower() : s);
}

template <int Kind> // 0 Int (floor), 1 Fix (toward zero), 2 CLng (half to even), 3 CDbl, 4 CCur
void fnNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullArg(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::optional<double> number = numberArg(argv[0]);
    const double v = number.value_or(0);
    // Past what a 64-bit whole number holds the conversions have no value; past a double's range
    // none has.
    const double limit = Kind == 4 ? 9.2e14 : 9.2e18;
    if (!number || (Kind != 3 && (v >= limit || v <= -limit))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (Kind == 0)
        sqlite3_result_int64(ctx, static_cast<int64_t>(std::floor(v)));
    else if (Kind == 1)
        sqlite3_result_int64(ctx, static_cast<int64_t>(std::trunc(v)));
    else if (Kind == 2)
        sqlite3_result_int64(ctx, static_cast<int64_t>(std::nearbyint(v)));
    else if (Kind == 3)
        sqlite3_result_double(ctx, v);
    else
        sqlite3_result_double(ctx, Currency::fromDouble(v).toDouble());
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    static const QRegularExpression lead(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const auto m = lead.match(textArg(argv[0]));
    const QString digits = m.hasMatch() ? m.captured(1) : QString();
    if (beyondDoubles(digits)) {
        sqlite3_result_null(ctx);
        return;
    }
    const double v = digits.isEmpty() ? 0.0 : digits.toDouble();
    sqlite3_result_double(ctx, v);
}

void fnInStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullArg(argv[1]) || isNullArg(argv[2]) || nonFinite(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 start = qMax<qint64>(1, sqlite3_value_int64(argv[0]));
    const QString s = textArg(argv[1]);
    const qint64 at = start - 1 > s.size() ? -1 : s.indexOf(textArg(argv[2]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, at + 1);
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
struct Entry {
    const char* name;
    int args;
    Fn fn;
    bool deterministic;
};
} // namespace

bool RegisterSqlFunctions(sqlite3* db)
{
    static const Entry entries[] = {
        {"DateValue", 1, fnDateValue, true},
        {"Year", 1, fnDatePart<0>, true},
        {"Month", 1, fnDatePart<1>, true},
        {"Day", 1, fnDatePart<2>, true},
        {"DateSerial", 3, fnDateSerial, true},
        {"DateAdd", 3, fnDateAdd, true},
        {"DateDiff", -1, fnDateDiff, true},
        {"IIf", 3, fnIIf, true},
        {"Nz", 1, fnNz, true},
        {"Nz", 2, fnNz, true},
        {"Format", 1, fnFormat, true},
        {"Format", 2, fnFormat, true},
        {"Date", 0, fnToday, false},
        {"Now", 0, fnNow, false},
        {"Mid", 2, fnMid, true},
        {"Mid", 3, fnMid, true},
        {"Len", 1, fnText<0>, true},
        {"UCase", 1, fnText<1>, true},
        {"LCase", 1, fnText<2>, true},
        {"CStr", 1, fnText<3>, true},
        {"Int", 1, fnNumber<0>, true},
        {"Fix", 1, fnNumber<1>, true},
        {"CLng", 1, fnNumber<2>, true},
        {"CInt", 1, fnNumber<2>, true},
        {"CDbl", 1, fnNumber<3>, true},
        {"CCur", 1, fnNumber<4>, true},
        {"Val", 1, fnVal, true},
        {"InStr", 3, fnInStr, true},
    };
    for (const Entry& e : entries) {
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(db, e.name, e.args, flags, nullptr, e.fn, nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return false;
    }
    return true;
}
