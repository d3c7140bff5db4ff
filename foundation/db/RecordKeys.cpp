#include "RecordKeys.h"

bool db_IsRecordKey(const QString& table, const QString& field)
{
    if (!field.startsWith(QLatin1String("Id"), Qt::CaseInsensitive) || field.size() <= 2)
        return false;
    const QStringView named = QStringView(field).mid(2);
    if (named.compare(table, Qt::CaseInsensitive) == 0)
        return true;
    return table.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) && named.size() == table.size() - 1 &&
           named.compare(QStringView(table).left(table.size() - 1), Qt::CaseInsensitive) == 0;
}

QString db_RecordKeyField(const QString& table, const QStringList& fields)
{
    for (const QString& field : fields) {
        if (db_IsRecordKey(table, field))
            return field;
    }
    return {};
}
