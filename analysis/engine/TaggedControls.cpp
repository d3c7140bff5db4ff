#include "TaggedControls.h"

#include "Format.h"

QString TagKindPattern(QChar kind)
{
    switch (kind.unicode()) {
    case '%':
        return QStringLiteral("#,###.0#");
    case '$':
        return MoneyFormat;
    case '#':
        return QStringLiteral("0");
    case '&':
        return QStringLiteral("#,###.0");
    default:
        return QString();
    }
}
