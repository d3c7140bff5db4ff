#include "FormatDecimal.h"

void Decimal::normalize()
{
    qsizetype lead = 0;
    while (lead < digits.size() && digits.at(lead) == '0')
        ++lead;
    digits.remove(0, lead);
    qsizetype trail = 0;
    while (trail < digits.size() && digits.at(digits.size() - 1 - trail) == '0')
        ++trail;
    digits.chop(trail);
    exponent += static_cast<int>(trail);
    if (digits.isEmpty()) {
        exponent = 0;
        negative = false;
    }
}

Decimal Decimal::fromInteger(qint64 value)
{
    Decimal d;
    d.negative = value < 0;
    // Through unsigned so the most negative value has a magnitude too.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    d.digits = QString::number(magnitude);
    d.normalize();
    return d;
}

Decimal Decimal::fromCurrency(Currency value)
{
    Decimal d = fromInteger(value.raw());
    d.exponent -= 4;
    if (d.isZero())
        d.exponent = 0;
    return d;
}

Decimal Decimal::fromDouble(double value)
{
    Decimal d;
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == '-' || text.at(i) == '+')) {
        d.negative = text.at(i) == '-';
        ++i;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == '.') {
            inFraction = true;
        } else if (ch.isDigit()) {
            d.digits += ch;
            if (inFraction)
                ++fractionDigits;
        } else {
            break; // the exponent
        }
    }
    int exp = 0;
    if (i < text.size() && (text.at(i) == 'e' || text.at(i) == 'E'))
        exp = text.mid(i + 1).toInt();
    d.exponent = exp - fractionDigits;
    d.normalize();
    return d;
}

void Decimal::roundTo(int decimals, bool halfAwayFromZero)
{
    if (isZero() || exponent >= -decimals)
        return;
    const qsizetype drop = -decimals - exponent;
    QString all = digits;
    if (all.size() <= drop)
        all = QString(drop - all.size() + 1, '0') + all;
    QString kept = all.left(all.size() - drop);
    const QString dropped = all.mid(all.size() - drop);
    bool up = false;
    if (dropped.at(0) > '5') {
        up = true;
    } else if (dropped.at(0) == '5') {
        bool beyond = false;
        for (qsizetype k = 1; k < dropped.size(); ++k)
            beyond = beyond || dropped.at(k) != '0';
        up = halfAwayFromZero || beyond || (kept.back().digitValue() % 2 != 0);
    }
    if (up) {
        qsizetype k = kept.size() - 1;
        while (k >= 0 && kept.at(k) == '9') {
            kept[k] = '0';
            --k;
        }
        if (k < 0)
            kept.prepend('1');
        else
            kept[k] = QChar('0' + kept.at(k).digitValue() + 1);
    }
    digits = kept;
    exponent = -decimals;
    normalize();
}

QString Decimal::integerDigits() const
{
    if (isZero())
        return QString();
    if (exponent >= 0)
        return digits + QString(exponent, '0');
    const qsizetype n = digits.size() + exponent;
    return n > 0 ? digits.left(n) : QString();
}

QString Decimal::fractionDigits(int count) const
{
    QString frac;
    if (!isZero() && exponent < 0) {
        const qsizetype places = -exponent;
        frac = digits.size() >= places ? digits.right(places) : QString(places - digits.size(), '0') + digits;
    }
    if (frac.size() < count)
        frac += QString(count - frac.size(), '0');
    return frac.left(count);
}
