#include "Format.h"

#include "FormatDecimal.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {
// Splits a pattern at the ";" that are not quoted or escaped.
QStringList splitSections(const QString& pattern)
{
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == '"')
            quoted = !quoted;
        else if (ch == '\\' && !quoted && i + 1 < pattern.size()) {
            sections.last() += ch;
            sections.last() += pattern.at(++i);
            continue;
        } else if (ch == ';' && !quoted) {
            sections.append(QString());
            continue;
        }
        sections.last() += ch;
    }
    return sections;
}

// One element of a number section.
struct Item {
    enum Kind { Digit, Point, Comma, Percent, Literal } kind;
    QChar placeholder; // '0' or '#' for Digit
    QString text;      // for Literal
};

QList<Item> parseNumberSection(const QString& section)
{
    QList<Item> items;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar ch = section.at(i);
        if (ch == '0' || ch == '#') {
            items.append({Item::Digit, ch, {}});
        } else if (ch == '.') {
            items.append({Item::Point, {}, {}});
        } else if (ch == ',') {
            items.append({Item::Comma, {}, {}});
        } else if (ch == '%') {
            items.append({Item::Percent, {}, QStringLiteral("%")});
        } else if (ch == '\\' && i + 1 < section.size()) {
            items.append({Item::Literal, {}, QString(section.at(++i))});
        } else if (ch == '"') {
            const qsizetype end = section.indexOf('"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            items.append({Item::Literal, {}, section.mid(i + 1, stop - i - 1)});
            i = stop;
        } else {
            items.append({Item::Literal, {}, QString(ch)});
        }
    }
    return items;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits.at(i);
    }
    return out;
}

struct Rendered {
    QString text;
    bool zero; // the shown value is zero
};

// What a number section says, read once: its items and where the whole part, the point and the
// decimal places are.
struct Section {
    QList<Item> items;
    qsizetype point = -1;
    qsizetype firstInt = -1, lastInt = -1;
    int intPlaces = 0, firstZero = -1;
    bool grouping = false;
    int scaleThousands = 0;
    QList<QChar> fracPlaces;
    bool percent = false;
};

Section readSection(const QString& text)
{
    Section s;
    s.items = parseNumberSection(text);
    const QList<Item>& items = s.items;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].kind == Item::Point) {
            s.point = i;
            break;
        }
    const qsizetype intEnd = s.point < 0 ? items.size() : s.point;

    // Placeholders of the whole part, their first and last index, decimals after the point.
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (items[i].kind != Item::Digit)
            continue;
        if (s.firstInt < 0)
            s.firstInt = i;
        s.lastInt = i;
        if (items[i].placeholder == '0' && s.firstZero < 0)
            s.firstZero = s.intPlaces;
        ++s.intPlaces;
    }
    for (qsizetype i = 0; i < intEnd; ++i) {
        if (items[i].kind != Item::Comma)
            continue;
        if (s.firstInt >= 0 && i > s.firstInt && i < s.lastInt)
            s.grouping = true;
        else if (s.firstInt >= 0 && i > s.lastInt)
            ++s.scaleThousands;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].kind == Item::Percent)
            s.percent = true;
        if (i > s.point && s.point >= 0 && items[i].kind == Item::Digit)
            s.fracPlaces.append(items[i].placeholder);
    }
    return s;
}

// A grid formats every amount of a long list with the same few sections: each is read once.
const Section& sectionOf(const QString& text)
{
    thread_local QHash<QString, Section> read;
    if (const auto it = read.constFind(text); it != read.constEnd())
        return it.value();
    if (read.size() >= 256)
        read.clear();
    return read.insert(text, readSection(text)).value();
}

// Renders the magnitude of a value with one section; the caller adds any sign.
Rendered renderSection(const QString& sectionText, Decimal value, FormatRounding rounding)
{
    const Section& section = sectionOf(sectionText);
    const QList<Item>& items = section.items;
    const qsizetype point = section.point;
    const qsizetype firstInt = section.firstInt;
    const int intPlaces = section.intPlaces, firstZero = section.firstZero;
    const bool grouping = section.grouping;
    const int scaleThousands = section.scaleThousands;
    const QList<QChar>& fracPlaces = section.fracPlaces;
    const bool percent = section.percent;

    if (percent)
        value.scale(2);
    value.scale(-3 * scaleThousands);
    value.roundTo(static_cast<int>(fracPlaces.size()), rounding == FormatRounding::HalfAwayFromZero);
    const bool zero = value.isZero();

    // Whole digits, padded to the "0" placeholders; the leftmost placeholder takes the surplus.
    QString whole = value.integerDigits();
    const int minDigits = firstZero < 0 ? 0 : intPlaces - firstZero;
    if (whole.size() < minDigits)
        whole = QString(minDigits - whole.size(), '0') + whole;
    if (grouping)
        whole = groupThousands(whole);
    QString frac = value.fractionDigits(static_cast<int>(fracPlaces.size()));
    qsizetype keepFrac = frac.size();
    while (keepFrac > 0 && fracPlaces[keepFrac - 1] == '#' && frac.at(keepFrac - 1) == '0')
        --keepFrac;

    QString out;
    qsizetype wholeLeft = whole.size(); // digits not yet placed, counted from the left
    int intSeen = 0, fracSeen = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        switch (it.kind) {
        case Item::Digit:
            if (point < 0 || i < point) {
                const int fromRight = intPlaces - intSeen; // places left including this one
                ++intSeen;
                if (grouping) {
                    if (i == firstInt)
                        out += whole;
                } else if (fromRight == intPlaces) {
                    // Leftmost placeholder: everything beyond what the others take.
                    const qsizetype take = std::max<qsizetype>(0, wholeLeft - (intPlaces - 1));
                    out += whole.left(take);
                    wholeLeft -= take;
                } else if (wholeLeft >= fromRight) {
                    out += whole.at(whole.size() - fromRight);
                    --wholeLeft;
                }
            } else {
                if (fracSeen < keepFrac)
                    out += frac.at(fracSeen);
                ++fracSeen;
            }
            break;
        case Item::Point:
            if (i == point)
                out += '.';
            break;
        case Item::Comma:
            break; // grouping and scaling are done above
        case Item::Percent:
        case Item::Literal:
            out += it.text;
            break;
        }
    }
    return {out, zero};
}

QString namedNumberPattern(const QString& pattern)
{
    static const QList<QPair<QString, QString>> named = {
        {"Currency", "$#,##0.00;($#,##0.00)"},
        {"Fixed", "0.00"},
        {"Standard", "#,##0.00"},
        {"Percent", "0.00%"},
    };
    for (const auto& [name, expansion] : named)
        if (pattern.compare(name, Qt::CaseInsensitive) == 0)
            return expansion;
    return pattern;
}

std::optional<QString> namedFlag(const QString& pattern, bool isZero)
{
    static const QList<QPair<QString, QPair<QString, QString>>> named = {
        {"Yes/No", {"Yes", "No"}}, {"True/False", {"True", "False"}}, {"On/Off", {"On", "Off"}}};
    for (const auto& [name, words] : named)
        if (pattern.compare(name, Qt::CaseInsensitive) == 0)
            return isZero ? words.second : words.first;
    return std::nullopt;
}

bool isGeneralPattern(const QString& pattern)
{
    return pattern.isEmpty() || pattern.compare("General Number", Qt::CaseInsensitive) == 0;
}

// The sections of a number pattern, split once for the patterns in use.
const QStringList& numberSections(const QString& pattern)
{
    thread_local QHash<QString, QStringList> split;
    if (const auto it = split.constFind(pattern); it != split.constEnd())
        return it.value();
    if (split.size() >= 256)
        split.clear();
    return split.insert(pattern, splitSections(namedNumberPattern(pattern))).value();
}

// A pattern other than the general one (the callers give that themselves).
QString formatDecimal(const Decimal& value, const QString& patternIn, FormatRounding rounding)
{
    if (auto flag = namedFlag(patternIn, value.isZero()))
        return *flag;
    const QStringList sections = numberSections(patternIn);
    const auto has = [&](int i) { return sections.size() > i && !sections.at(i).isEmpty(); };

    Decimal magnitude = value;
    magnitude.negative = false;
    const bool useNegative = value.negative && has(1);
    Rendered r = renderSection(useNegative ? sections.at(1) : sections.at(0), magnitude, rounding);
    if (r.zero) {
        if (has(2))
            return renderSection(sections.at(2), Decimal(), rounding).text;
        if (value.negative) // rounded away to zero: shown as a plain zero
            return renderSection(sections.at(0), Decimal(), rounding).text;
    }
    if (value.negative && !useNegative)
        return '-' + r.text;
    return r.text;
}

QString nullText(const QString& pattern)
{
    const QStringList sections = splitSections(pattern);
    return sections.size() > 3 ? renderSection(sections.at(3), Decimal(), FormatRounding::HalfEven).text
                               : QString();
}
} // namespace

QString FormatGeneral(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString Format(Currency value, const QString& pattern, FormatRounding rounding)
{
    if (isGeneralPattern(pattern))
        return value.toString();
    return formatDecimal(Decimal::fromCurrency(value), pattern, rounding);
}

QString Format(double value, const QString& pattern, FormatRounding rounding)
{
    if (!std::isfinite(value) || isGeneralPattern(pattern))
        return FormatGeneral(value);
    return formatDecimal(Decimal::fromDouble(value), pattern, rounding);
}

QString FormatInteger(qint64 value, const QString& pattern, FormatRounding rounding)
{
    if (isGeneralPattern(pattern))
        return QString::number(value);
    return formatDecimal(Decimal::fromInteger(value), pattern, rounding);
}

QString Format(const QVariant& value, const QString& pattern)
{
    if (!value.isValid() || value.isNull())
        return nullText(pattern);
    if (IsDatePattern(pattern) || value.typeId() == QMetaType::QDate ||
        value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QTime) {
        if (const std::optional<QDateTime> dt = dateOfVariant(value))
            return Format(*dt, pattern);
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return FormatInteger(value.toBool() ? -1 : 0, pattern);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return FormatInteger(value.toLongLong(), pattern);
    case QMetaType::Double:
    case QMetaType::Float:
        return Format(value.toDouble(), pattern);
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return Format(value.value<Currency>(), pattern);
    const QString text = value.toString();
    if (pattern.isEmpty())
        return text;
    if (const std::optional<QString> canonical = CanonicalNumberText(text)) {
        if (const std::optional<Currency> exact = Currency::parse(*canonical);
            exact && !canonical->contains('e', Qt::CaseInsensitive))
            return Format(*exact, pattern);
        if (const std::optional<double> d = ReadNumber(text))
            return Format(*d, pattern);
    }
    return text;
}

std::optional<QString> CanonicalNumberText(const QString& input)
{
    QString t = input.trimmed();
    bool negative = false;
    if (t.startsWith('(') && t.endsWith(')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    bool signSeen = false;
    const auto takeSign = [&] {
        if (signSeen || t.isEmpty() || (t.front() != '-' && t.front() != '+'))
            return true;
        if (negative) // "(-5)": two signs
            return false;
        negative = t.front() == '-';
        signSeen = true;
        t = t.mid(1).trimmed();
        return true;
    };
    if (!takeSign())
        return std::nullopt;
    if (t.startsWith('$'))
        t = t.mid(1).trimmed();
    if (!takeSign())
        return std::nullopt;

    static const QRegularExpression number(
        QStringLiteral("^(?:(\\d{1,3}(?:,\\d{3})+)|(\\d*))(?:\\.(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    whole.remove(',');
    const QString frac = m.captured(3);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    QString out = negative ? QStringLiteral("-") : QString();
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!frac.isEmpty())
        out += '.' + frac;
    if (m.hasCaptured(4))
        out += 'e' + m.captured(4);
    return out;
}

std::optional<double> ReadNumber(const QString& text)
{
    const std::optional<QString> canonical = CanonicalNumberText(text);
    if (!canonical)
        return std::nullopt;
    bool ok = false;
    const double d = canonical->toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}
