#include "CalcNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace calc {

namespace {

constexpr int SignificantDigits = 15;

// A finite, non-zero magnitude cut to 15 significant digits: value = d.ddd... x 10^exponent.
struct Digits {
    std::string digits; // exactly 15 characters
    int exponent = 0;
};

Digits cutToSignificant(double magnitude)
{
    char buffer[64];
    // to_chars is locale-independent and correctly rounded, unlike printf under a user locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                SignificantDigits - 1);
    std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    Digits d;
    d.exponent = std::stoi(text.substr(e + 1));
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    return d;
}

bool isAllZero(const std::string& s)
{
    return s.find_first_not_of('0') == std::string::npos;
}

// Increments a string of decimal digits; returns true when it carried out of the first digit.
bool incrementDigits(std::string& s)
{
    for (auto i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return false;
        }
        s[i] = '0';
    }
    return true;
}

// Two-decimal text of the "#...#.00" patterns; grouped adds a "," every three integer digits.
QString formatFixed2(double value, bool grouped)
{
    constexpr int decimals = 2;
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral(".00");
    const Digits d = cutToSignificant(std::fabs(value));

    // Lay the digits out around the decimal point.
    std::string all = d.digits;
    int integerDigits = d.exponent + 1;
    if (integerDigits <= 0) {
        all.insert(0, std::string(-integerDigits, '0'));
        integerDigits = 0;
    } else if (integerDigits > static_cast<int>(all.size())) {
        all.append(integerDigits - all.size(), '0');
    }
    const auto keep = static_cast<std::size_t>(integerDigits + decimals);
    if (all.size() <= keep) {
        all.append(keep - all.size(), '0');
    } else {
        const bool roundUp = all[keep] >= '5';
        all.resize(keep);
        if (roundUp && incrementDigits(all)) {
            all.insert(all.begin(), '1');
            ++integerDigits;
        }
    }

    std::string integerPart = all.substr(0, integerDigits);
    const std::string fraction = all.substr(integerDigits);
    const auto firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    if (grouped)
        for (int i = static_cast<int>(integerPart.size()) - 3; i > 0; i -= 3)
            integerPart.insert(i, 1, ',');

    // A value that rounds to nothing shows no sign: "-.00" would read back as a negative zero.
    const bool negative = value < 0 && !(integerPart.empty() && isAllZero(fraction));
    return QString::fromStdString((negative ? "-" : "") + integerPart + "." + fraction);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<double> ReadNumber(const QString& text)
{
    QString plain;
    int i = 0;
    const int size = text.size();
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        plain += text[i++];
    int mantissaDigits = 0;
    // Integer part: digits, with separators only between two digits.
    while (i < size) {
        if (isDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        } else if (text[i] == u',' && mantissaDigits > 0 && i + 1 < size && isDigit(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < size && text[i] == u'.') {
        plain += text[i++];
        while (i < size && isDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        plain += text[i++];
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            plain += text[i++];
        int exponentDigits = 0;
        while (i < size && isDigit(text[i])) {
            plain += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != size)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok); // QString::toDouble reads the C locale
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FormatGeneral(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("error");
    if (value == 0)
        return QStringLiteral("0"); // negative zero too
    const Digits d = cutToSignificant(std::fabs(value));
    std::string digits = d.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::string sign = value < 0 ? "-" : "";

    if (d.exponent < -4 || d.exponent >= SignificantDigits) {
        std::string text = sign + digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        const int magnitude = std::abs(d.exponent);
        text += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            text += "0";
        text += std::to_string(magnitude);
        return QString::fromStdString(text);
    }
    if (d.exponent < 0)
        return QString::fromStdString(sign + "0." + std::string(-d.exponent - 1, '0') + digits);
    const auto integerDigits = static_cast<std::size_t>(d.exponent + 1);
    if (digits.size() <= integerDigits)
        return QString::fromStdString(sign + digits + std::string(integerDigits - digits.size(), '0'));
    return QString::fromStdString(sign + digits.substr(0, integerDigits) + "." +
                                  digits.substr(integerDigits));
}

QString FormatMoney(double value)
{
    return formatFixed2(value, true);
}

QString FormatTwoDecimals(double value)
{
    return formatFixed2(value, false);
}

} // namespace calc
