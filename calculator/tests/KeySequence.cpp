#include "KeySequence.h"

#include <QRegularExpression>

QStringList KeyTags(const QString& sequence)
{
    static const QRegularExpression number(QStringLiteral("^[0-9.]+$"));
    QStringList tags;
    for (const QString& token : sequence.split(u' ', Qt::SkipEmptyParts)) {
        if (number.match(token).hasMatch())
            for (QChar c : token)
                tags << QString(c);
        else
            tags << token;
    }
    return tags;
}
