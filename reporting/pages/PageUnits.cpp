#include "PageUnits.h"

#include <QRegularExpression>

QColor ColorFromNumber(qint32 number)
{
    const quint32 value = quint32(number) & 0xFFFFFF;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint32 ColorNumber(const QColor& color)
{
    return qint32(color.red()) + 256 * qint32(color.green()) + 65536 * qint32(color.blue());
}

bool ParseLength(const QString& text, double& twips)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))\\s*(pt|in|cm|mm|tw|twips)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const double number = match.captured(1).toDouble();
    const QString unit = match.captured(2).toLower();
    if (unit == QLatin1String("pt"))
        twips = number * TwipsPerPoint;
    else if (unit == QLatin1String("in"))
        twips = number * TwipsPerInch;
    else if (unit == QLatin1String("cm"))
        twips = number * TwipsPerInch / 2.54;
    else if (unit == QLatin1String("mm"))
        twips = number * TwipsPerInch / 25.4;
    else
        twips = number;
    return true;
}

QFont PageQFont(const PageFont& font)
{
    QFont result(font.Name);
    result.setPixelSize(qMax(1, qRound(font.Size * TwipsPerPoint)));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}
