#include "AllProg.h"

#include "Format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The number, or nothing when the text is not one; a blank text is 0.
std::optional<double> readOrZero(const QString& text)
{
    if (isBlank(text))
        return 0.0;
    return ReadNumber(text);
}

int readWhole(const QString& text, bool* ok, double low, double high)
{
    const std::optional<double> d = readOrZero(text);
    const double rounded = d ? std::nearbyint(*d) : 0.0; // default rounding mode: halves to even
    const bool good = d && rounded >= low && rounded <= high;
    if (ok)
        *ok = good;
    return good ? static_cast<int>(rounded) : 0;
}
} // namespace

Currency SafeCCur(const QString& text)
{
    return Currency::parse(text).value_or(Currency());
}

double NumOrZeroDbl(const QString& text, bool* ok)
{
    const std::optional<double> d = readOrZero(text);
    if (ok)
        *ok = d.has_value();
    return d.value_or(0.0);
}

float NumOrZeroSng(const QString& text, bool* ok)
{
    const std::optional<double> d = readOrZero(text);
    const bool good = d && std::fabs(*d) <= std::numeric_limits<float>::max();
    if (ok)
        *ok = good;
    return good ? static_cast<float>(*d) : 0.0f;
}

int NumOrZeroInt(const QString& text, bool* ok)
{
    return readWhole(text, ok, -32768.0, 32767.0);
}

int NumOrZeroLng(const QString& text, bool* ok)
{
    return readWhole(text, ok, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

bool IsNumericText(const QString& text)
{
    return readOrZero(text).has_value();
}

namespace {
// The number a piece of text begins with; see LeadingNumber.
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == '+' || text.at(i) == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == '.') {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    if (i < n && (text.at(i) == 'e' || text.at(i) == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == '+' || text.at(j) == '-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
            ++j;
        if (j > expStart)
            end = j;
    }
    const QStringView number = text.mid(start, end - start);
    // Stored lists hold hundreds of these: the span is plain ASCII by now, so it is read straight
    // (correctly rounded, as the locale's reader is); anything out of range takes the long way.
    char ascii[64];
    const qsizetype skip = number.startsWith(u'+') ? 1 : 0;
    if (number.size() - skip <= qsizetype(sizeof ascii)) {
        qsizetype k = 0;
        for (qsizetype c = skip; c < number.size(); ++c)
            ascii[k++] = char(number.at(c).unicode());
        double d = 0;
        const std::from_chars_result r = std::from_chars(ascii, ascii + k, d);
        if (r.ec == std::errc() && r.ptr == ascii + k)
            return std::isfinite(d) ? d : 0.0;
    }
    bool ok = false;
    const double d = number.toDouble(&ok); // C locale
    return ok && std::isfinite(d) ? d : 0.0;
}
} // namespace

double LeadingNumber(const QString& text)
{
    return leadingNumber(text);
}

bool IsTrueText(const QString& text)
{
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

QString StripQuotes(const QString& text)
{
    QString t = text.trimmed();
    if (t == QLatin1String("\""))
        return QString();
    if (t.size() > 1) {
        if (t.startsWith('"'))
            t.remove(0, 1);
        if (t.endsWith('"'))
            t.chop(1);
    }
    return t;
}

int SplitToArray(QStringList& items, const QString& text, const QString& delimiter)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    QStringList pieces = delimiter.isEmpty() ? QStringList{t} : t.split(delimiter);
    for (QString& piece : pieces)
        piece = StripQuotes(piece);
    items = pieces;
    return static_cast<int>(items.size());
}

QString GetField(const QString& text, int n, const QString& delimiter)
{
    if (n < 1)
        return QString();
    const QStringList fields = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    return n <= fields.size() ? fields.at(n - 1) : QString();
}

QString GetToken(const QString& text, const QString& delimiter, int n)
{
    if (n < 1 || delimiter.isEmpty())
        return QString();
    const QStringList pieces = text.split(delimiter);
    if (n == 1)
        return pieces.size() > 1 ? pieces.at(0) : QString();
    return n <= pieces.size() ? pieces.at(n - 1) : QString();
}

namespace {
// Where the next delimiter starts from `from` on, or -1; a one-character delimiter (the usual
// comma) is looked for directly.
qsizetype nextDelimiter(const QString& text, const QString& delimiter, qsizetype from)
{
    if (delimiter.size() != 1)
        return text.indexOf(delimiter, from);
    const QChar d = delimiter.front();
    const QChar* data = text.constData();
    for (qsizetype i = from; i < text.size(); ++i) {
        if (data[i] == d)
            return i;
    }
    return -1;
}
} // namespace

int SplitToNumbers(QList<double>& values, const QString& text, const QString& delimiter)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    QList<double> numbers;
    if (delimiter.isEmpty()) {
        numbers.append(leadingNumber(t));
    } else {
        // The pieces are read where they lie, not copied out one by one; a stored list repeats
        // its pieces (one rate for years, no extra principal), so a piece like the last is not
        // read again.
        QStringView last;
        double lastValue = 0;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = nextDelimiter(t, delimiter, from);
            const QStringView piece = QStringView(t).mid(from, (at < 0 ? t.size() : at) - from);
            if (last.isNull() || piece != last) {
                last = piece;
                lastValue = leadingNumber(piece);
            }
            numbers.append(lastValue);
            if (at < 0)
                break;
            from = at + delimiter.size();
        }
    }
    values = numbers;
    return static_cast<int>(values.size());
}

QString JoinNumbers(const QList<double>& values, const QString& delimiter)
{
    QStringList texts;
    for (double v : values)
        texts.append(FormatGeneral(v));
    return texts.join(delimiter);
}
