#include "Format.h"
#include "FormatDecimal.h"

#include <QList>
#include <QStringList>

#include <cmath>

namespace {
enum class Tok {
    Literal,
    Day1,
    Day2,
    DayAbbr,
    DayName,
    ShortDate,
    LongDate,
    Month1,
    Month2,
    MonthAbbr,
    MonthName,
    Minute1,
    Minute2,
    Year2,
    Year4,
    DayOfYear,
    Hour1,
    Hour2,
    Second1,
    Second2,
    Quarter,
    Weekday,
    WeekOfYear,
    AmPmUpper,
    AmPmLower,
    APUpper,
    APLower
};

struct Token {
    Tok kind;
    QString text;
};

const QStringList kMonths = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
const QStringList kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const QString kShortDate = QStringLiteral("mm/dd/yyyy");
const QString kLongDate = QStringLiteral("dddd, mmmm d, yyyy");
const QString kLongTime = QStringLiteral("h:nn:ss AM/PM");

QString namedDatePattern(const QString& pattern)
{
    static const QList<QPair<QString, QString>> named = {
        {"Short Date", kShortDate}, {"Long Date", kLongDate},       {"Medium Date", "dd-mmm-yy"},
        {"Long Time", kLongTime},   {"Medium Time", "hh:nn AM/PM"}, {"Short Time", "hh:nn"},
    };
    for (const auto& [name, expansion] : named)
        if (pattern.compare(name, Qt::CaseInsensitive) == 0)
            return expansion;
    return pattern;
}

bool isNamedNonDate(const QString& pattern)
{
    for (const char* name :
         {"General Number", "Currency", "Fixed", "Standard", "Percent", "Yes/No", "True/False", "On/Off"})
        if (pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void addRun(QList<Token>& tokens, QChar letter, int run)
{
    switch (letter.toLower().unicode()) {
    case 'd': {
        static const Tok byLength[] = {Tok::Day1, Tok::Day2, Tok::DayAbbr, Tok::DayName, Tok::ShortDate};
        tokens.append({run <= 5 ? byLength[run - 1] : Tok::LongDate, {}});
        return;
    }
    case 'm':
        tokens.append({run == 1   ? Tok::Month1
                       : run == 2 ? Tok::Month2
                       : run == 3 ? Tok::MonthAbbr
                                  : Tok::MonthName,
                       {}});
        return;
    case 'y':
        while (run > 0) {
            const int take = run >= 4 ? 4 : run >= 2 ? 2 : 1;
            tokens.append({take == 4 ? Tok::Year4 : take == 2 ? Tok::Year2 : Tok::DayOfYear, {}});
            run -= take;
        }
        return;
    case 'h':
        tokens.append({run == 1 ? Tok::Hour1 : Tok::Hour2, {}});
        return;
    case 'n':
        tokens.append({run == 1 ? Tok::Minute1 : Tok::Minute2, {}});
        return;
    case 's':
        tokens.append({run == 1 ? Tok::Second1 : Tok::Second2, {}});
        return;
    case 'w':
        tokens.append({run == 1 ? Tok::Weekday : Tok::WeekOfYear, {}});
        return;
    case 'q':
        for (int i = 0; i < run; ++i)
            tokens.append({Tok::Quarter, {}});
        return;
    default:
        break;
    }
}

bool isHour(Tok t)
{
    return t == Tok::Hour1 || t == Tok::Hour2;
}
bool isSecond(Tok t)
{
    return t == Tok::Second1 || t == Tok::Second2;
}

QList<Token> tokenize(const QString& pattern)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar ch = pattern.at(i);
        const QString rest = pattern.mid(i);
        if (ch == '"') {
            const qsizetype end = pattern.indexOf('"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            tokens.append({Tok::Literal, pattern.mid(i + 1, stop - i - 1)});
            i = stop + 1;
        } else if (ch == '\\' && i + 1 < pattern.size()) {
            tokens.append({Tok::Literal, QString(pattern.at(i + 1))});
            i += 2;
        } else if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
            tokens.append({rest.startsWith(QLatin1String("am/pm")) ? Tok::AmPmLower : Tok::AmPmUpper, {}});
            i += 5;
        } else if (rest.startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive)) {
            tokens.append({Tok::AmPmUpper, {}});
            i += 4;
        } else if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
            tokens.append({rest.startsWith(QLatin1String("a/p")) ? Tok::APLower : Tok::APUpper, {}});
            i += 3;
        } else if (QStringLiteral("dmyhnswq").contains(ch.toLower())) {
            int run = 1;
            while (i + run < pattern.size() && pattern.at(i + run).toLower() == ch.toLower())
                ++run;
            addRun(tokens, ch, run);
            i += run;
        } else {
            tokens.append({Tok::Literal, QString(ch)});
            ++i;
        }
    }
    // "m" and "mm" mean minutes right after an hour or right before a second.
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind != Tok::Month1 && tokens[k].kind != Tok::Month2)
            continue;
        qsizetype before = k - 1, after = k + 1;
        while (before >= 0 && tokens[before].kind == Tok::Literal)
            --before;
        while (after < tokens.size() && tokens[after].kind == Tok::Literal)
            ++after;
        if ((before >= 0 && isHour(tokens[before].kind)) ||
            (after < tokens.size() && isSecond(tokens[after].kind)))
            tokens[k].kind = tokens[k].kind == Tok::Month1 ? Tok::Minute1 : Tok::Minute2;
    }
    return tokens;
}

QString two(int n)
{
    return QString::number(n).rightJustified(2, '0');
}

QString render(const QList<Token>& tokens, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    bool twelveHour = false;
    for (const Token& tok : tokens)
        if (tok.kind >= Tok::AmPmUpper)
            twelveHour = true;
    int hour = t.hour();
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    const bool pm = t.hour() >= 12;
    const int weekday = d.dayOfWeek() % 7; // Sunday 0
    QString out;
    for (const Token& tok : tokens) {
        switch (tok.kind) {
        case Tok::Literal:
            out += tok.text;
            break;
        case Tok::Day1:
            out += QString::number(d.day());
            break;
        case Tok::Day2:
            out += two(d.day());
            break;
        case Tok::DayAbbr:
            out += kDays.at(weekday).left(3);
            break;
        case Tok::DayName:
            out += kDays.at(weekday);
            break;
        case Tok::ShortDate:
            out += render(tokenize(kShortDate), value);
            break;
        case Tok::LongDate:
            out += render(tokenize(kLongDate), value);
            break;
        case Tok::Month1:
            out += QString::number(d.month());
            break;
        case Tok::Month2:
            out += two(d.month());
            break;
        case Tok::MonthAbbr:
            out += kMonths.at(d.month() - 1).left(3);
            break;
        case Tok::MonthName:
            out += kMonths.at(d.month() - 1);
            break;
        case Tok::Minute1:
            out += QString::number(t.minute());
            break;
        case Tok::Minute2:
            out += two(t.minute());
            break;
        case Tok::Year2:
            out += two(d.year() % 100);
            break;
        case Tok::Year4:
            out += QString::number(d.year()).rightJustified(4, '0');
            break;
        case Tok::DayOfYear:
            out += QString::number(d.dayOfYear());
            break;
        case Tok::Hour1:
            out += QString::number(hour);
            break;
        case Tok::Hour2:
            out += two(hour);
            break;
        case Tok::Second1:
            out += QString::number(t.second());
            break;
        case Tok::Second2:
            out += two(t.second());
            break;
        case Tok::Quarter:
            out += QString::number((d.month() - 1) / 3 + 1);
            break;
        case Tok::Weekday:
            out += QString::number(weekday + 1);
            break;
        case Tok::WeekOfYear: {
            const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7;
            out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case Tok::AmPmUpper:
            out += pm ? "PM" : "AM";
            break;
        case Tok::AmPmLower:
            out += pm ? "pm" : "am";
            break;
        case Tok::APUpper:
            out += pm ? "P" : "A";
            break;
        case Tok::APLower:
            out += pm ? "p" : "a";
            break;
        }
    }
    return out;
}

QString generalDate(const QDateTime& value, bool hasDate)
{
    const bool hasTime = value.time().isValid() && value.time() != QTime(0, 0);
    if (!hasDate)
        return render(tokenize(kLongTime), value);
    QString out = render(tokenize(kShortDate), value);
    if (hasTime)
        out += ' ' + render(tokenize(kLongTime), value);
    return out;
}

// An OLE-style serial: days since 12/30/1899, the fraction being the time of day.
QDateTime fromSerial(double serial)
{
    const double days = std::floor(serial);
    const qint64 msecs = std::llround((serial - days) * 86400000.0);
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(msecs);
}
} // namespace

bool IsDatePattern(const QString& pattern)
{
    if (pattern.isEmpty() || isNamedNonDate(pattern))
        return false;
    if (namedDatePattern(pattern) != pattern || pattern.compare("General Date", Qt::CaseInsensitive) == 0)
        return true;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == '"')
            quoted = !quoted;
        else if (!quoted && ch == '\\')
            ++i;
        else if (!quoted && (ch == '0' || ch == '#'))
            return false;
    }
    for (const Token& tok : tokenize(pattern))
        if (tok.kind != Tok::Literal)
            return true;
    return false;
}

std::optional<QDateTime> dateOfVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return fromSerial(value.toDouble());
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    for (const char* form : {"MM/dd/yyyy", "M/d/yyyy", "MM-dd-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(form));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "MM/dd/yyyy HH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(form));
        if (dt.isValid())
            return dt;
    }
    const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    if (t.isValid())
        return QDateTime(QDate(1899, 12, 30), t);
    if (const std::optional<double> serial = ReadNumber(text))
        return fromSerial(*serial);
    return std::nullopt;
}

QString Format(const QDateTime& value, const QString& pattern)
{
    if (!value.isValid())
        return QString();
    if (pattern.isEmpty() || pattern.compare("General Date", Qt::CaseInsensitive) == 0)
        return generalDate(value, value.date() != QDate(1899, 12, 30));
    return render(tokenize(namedDatePattern(pattern)), value);
}

QString Format(const QDate& value, const QString& pattern)
{
    if (!value.isValid())
        return QString();
    return Format(QDateTime(value, QTime(0, 0)), pattern);
}

QString Format(const QTime& value, const QString& pattern)
{
    if (!value.isValid())
        return QString();
    return Format(QDateTime(QDate(1899, 12, 30), value), pattern);
}
