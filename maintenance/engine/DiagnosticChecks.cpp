#include "DiagnosticChecks.h"

#include "Connection.h"
#include "DbValue.h"
#include "MaintenanceLog.h"
#include "SchemaSync.h"

#include <QStringList>
#include <limits>

namespace {
QStringList userTables(Connection& db)
{
    QStringList names;
    RecordsetPtr rs = db.openRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid"));
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        names << rs->field(0).toString();
    return names;
}

// The empty value a NULL of the declared type becomes; empty for a date, which stays NULL.
QString emptyValueFor(const QString& declaration)
{
    int type = 0, size = 0;
    FieldTypeFromDeclaration(declaration, type, size);
    switch (type) {
    case FieldType::Date:
        return QString();
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("''");
    default:
        return QStringLiteral("0");
    }
}
} // namespace

bool CheckTables(Connection& db)
{
    for (const QString& table : userTables(db)) {
        const QString quoted = db_QuoteName(table);
        RecordsetPtr columns = db.openRecordset(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
        if (!columns)
            return false;
        const DbValue count = db.getResult("SELECT Count(*) AS RecordCount FROM " + quoted);
        if (count.isNull())
            return false;
        WriteLog("{ } Database Table Name  : " + table + " {" + QString::number(columns->RecordCount()) +
                 " fields, " + QString::number(count.toInt()) + " records} ");
        // One statement per column does what a walk over every row would, without the walk.
        for (; !columns->IsEOF(); columns->MoveNext()) {
            const QString empty = emptyValueFor(columns->field(1).toString());
            if (empty.isEmpty())
                continue;
            const QString field = db_QuoteName(columns->field(0).toString());
            if (!db.execute("UPDATE " + quoted + " SET " + field + " = " + empty + " WHERE " + field +
                            " IS NULL"))
                return false;
        }
    }
    return true;
}

int16_t OpenRecordsetOn(Connection& db, RecordsetPtr& rs, const QString& sql, bool forwardOnly)
{
    Q_UNUSED(forwardOnly);
    if (rs && rs->IsOpen())
        rs->Close();
    rs = db.openRecordset(sql);
    if (!rs)
        return -1;
    const int count = rs->RecordCount();
    if (count > 0)
        rs->MoveFirst();
    // A larger table still has rows to walk: its count is not allowed to wrap round to "none".
    return int16_t(qMin<int>(count, std::numeric_limits<int16_t>::max()));
}
