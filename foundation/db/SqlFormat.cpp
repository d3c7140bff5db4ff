// Format() for statements. Screens and reports have their own formatter; this one covers what a
// query or a report definition may ask of the database.
#include "SqlFunctions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {
QString namedPattern(const QString& pattern)
{
    static const QList<QPair<QString, QString>> named = {
        {"currency", "$#,##0.00;($#,##0.00)"},
        {"fixed", "0.00"},
        {"standard", "#,##0.00"},
        {"percent", "0.00%"},
        {"short date", "mm/dd/yyyy"},
        {"long date", "dddd, mmmm d, yyyy"},
        {"medium date", "dd-mmm-yy"},
        {"short time", "hh:nn"},
        {"medium time", "hh:nn AM/PM"},
        {"long time", "h:nn:ss AM/PM"},
    };
    for (const auto& [name, p] : named) {
        if (pattern.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    return pattern;
}

// Splits at ";" outside quotes.
QStringList sections(const QString& pattern)
{
    QStringList out{QString()};
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            out.last() += c;
            out.last() += pattern[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted)
            out << QString();
        else
            out.last() += c;
    }
    return out;
}

QString formatSection(double value, const QString& section)
{
    // Literal text before the first and after the last placeholder; the placeholders between.
    QString prefix, suffix;
    int intZeros = 0, decZeros = 0, decAll = 0;
    bool grouping = false, seenPoint = false, seenDigit = false, percent = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == QLatin1Char('"')) {
            const int close = section.indexOf(QLatin1Char('"'), i + 1);
            literal = section.mid(i + 1, (close < 0 ? section.size() : close) - i - 1);
            i = close < 0 ? section.size() : close;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            literal = section[++i];
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenDigit = true;
            if (seenPoint) {
                ++decAll;
                if (c == QLatin1Char('0'))
                    decZeros = decAll;
            } else if (c == QLatin1Char('0')) {
                ++intZeros;
            }
            continue;
        } else if (c == QLatin1Char('.')) {
            seenPoint = true;
            seenDigit = true;
            continue;
        } else if (c == QLatin1Char(',') && seenDigit && !seenPoint) {
            grouping = true;
            continue;
        } else {
            if (c == QLatin1Char('%'))
                percent = true;
            literal = c;
        }
        (seenDigit ? suffix : prefix) += literal;
    }
    if (percent)
        value *= 100;
    const double scale = std::pow(10.0, decAll);
    const double rounded = std::round(std::fabs(value) * scale) / scale; // halves away from zero
    QString digits = QString::number(rounded, 'f', decAll);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    QString decPart = decAll > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (decPart.size() > decZeros && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    if (grouping) {
        for (int at = intPart.size() - 3; at > 0; at -= 3)
            intPart.insert(at, QLatin1Char(','));
    }
    QString number = intPart;
    if (!decPart.isEmpty() || (seenPoint && decZeros > 0))
        number += QLatin1Char('.') + decPart;
    else if (seenPoint && decAll == 0)
        number += QLatin1Char('.');
    return prefix + number + suffix;
}
} // namespace

bool SqlFormatIsDatePattern(const QString& pattern)
{
    static const char* numberNames[] = {"General Number", "Yes/No", "True/False", "On/Off", "Scientific"};
    for (const char* name : numberNames) {
        if (pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return false;
    }
    const QString p = namedPattern(pattern);
    if (p.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        return true;
    bool letter = false;
    bool quoted = false;
    for (const QChar c : p) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char('%'))
            return false;
        if (QStringLiteral("dmyhnsqwDMYHNSQW").contains(c))
            letter = true;
    }
    return letter;
}

QString SqlFormatNumber(double value, const QString& pattern)
{
    const QString p = namedPattern(pattern);
    const auto is = [&](const char* name) {
        return p.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (p.isEmpty() || is("General Number"))
        return QString::number(value, 'g', 15);
    if (is("Yes/No"))
        return value != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (is("True/False"))
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (is("On/Off"))
        return value != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    const QStringList parts = sections(p);
    if (value == 0 && parts.size() > 2 && !parts[2].isEmpty())
        return formatSection(0, parts[2]);
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return formatSection(-value, parts[1]);
    const QString text = formatSection(value, parts[0]);
    const bool showsDigit = text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return value < 0 && showsDigit ? QLatin1Char('-') + text : text;
}

QString SqlFormatDate(const QDateTime& moment, const QString& pattern)
{
    QString p = namedPattern(pattern);
    if (p.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        p = moment.time() == QTime(0, 0) ? QStringLiteral("mm/dd/yyyy")
                                         : QStringLiteral("mm/dd/yyyy h:nn:ss AM/PM");
    const QDate d = moment.date();
    const QTime t = moment.time();
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    static const char* days[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
    const bool twelveHour = p.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                            p.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    int i = 0;
    const auto run = [&](QChar c) {
        int n = 0;
        while (i + n < p.size() && p[i + n].toLower() == c)
            ++n;
        return n;
    };
    const auto pad = [](int v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); };
    while (i < p.size()) {
        const QChar c = p[i].toLower();
        if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool upper = p[i].isUpper();
            const QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? s : s.toLower();
            i += 5;
            continue;
        }
        if (p[i] == QLatin1Char('"')) {
            const int close = p.indexOf(QLatin1Char('"'), i + 1);
            out += p.mid(i + 1, (close < 0 ? p.size() : close) - i - 1);
            i = close < 0 ? p.size() : close + 1;
            continue;
        }
        if (p[i] == QLatin1Char('\\') && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
            continue;
        }
        const int n = run(c);
        if (c == QLatin1Char('y')) {
            out += n >= 3   ? QString::number(d.year())
                   : n == 2 ? pad(d.year() % 100, 2)
                            : QString::number(d.dayOfYear());
        } else if (c == QLatin1Char('m') && !afterHour) {
            out += n >= 4   ? QString::fromLatin1(months[d.month() - 1])
                   : n == 3 ? QString::fromLatin1(months[d.month() - 1]).left(3)
                            : pad(d.month(), n);
        } else if (c == QLatin1Char('m') || c == QLatin1Char('n')) {
            out += pad(t.minute(), qMin(n, 2));
        } else if (c == QLatin1Char('d')) {
            out += n >= 4   ? QString::fromLatin1(days[d.dayOfWeek() - 1])
                   : n == 3 ? QString::fromLatin1(days[d.dayOfWeek() - 1]).left(3)
                            : pad(d.day(), n);
        } else if (c == QLatin1Char('h')) {
            int h = t.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, qMin(n, 2));
        } else if (c == QLatin1Char('s')) {
            out += pad(t.second(), qMin(n, 2));
        } else if (c == QLatin1Char('q')) {
            out += QString::number((d.month() - 1) / 3 + 1);
        } else {
            out += p.mid(i, n);
        }
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += n;
    }
    return out;
}
