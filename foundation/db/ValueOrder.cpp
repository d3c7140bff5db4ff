#include "ValueOrder.h"

#include <QDate>

int db_CompareValues(const DbValue& a, const DbValue& b, FieldKind kind)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    if (kind == FieldKind::Date) {
        const QDate da = a.toDate(), db = b.toDate();
        if (da.isValid() && db.isValid())
            return da < db ? -1 : da > db ? 1 : 0;
        if (da.isValid() != db.isValid())
            return da.isValid() ? 1 : -1; // unreadable dates sort with the Nulls
    }
    const bool ta = a.type() == DbValue::Type::Text, tb = b.type() == DbValue::Type::Text;
    if (ta && tb)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    if (ta != tb)
        return ta ? 1 : -1; // numbers before texts
    if (a.type() == DbValue::Type::Currency && b.type() == DbValue::Type::Currency)
        return a.toCurrency() < b.toCurrency() ? -1 : a.toCurrency() > b.toCurrency() ? 1 : 0;
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}
