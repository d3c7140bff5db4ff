#include "CheckedChange.h"

#include "Connection.h"
#include "DbValue.h"
#include "Recordset.h"
#include "Transaction.h"
#include "WriteWatch.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace {
struct Written {
    QHash<QString, QSet<sqlite3_int64>> rows; // table to the rowids inserted or updated
};

// The VARCHAR(n) fields of a table with their n.
QList<QPair<QString, int>> sizedFields(Connection& connection, const QString& table)
{
    static const QRegularExpression sized(QStringLiteral("CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, int>> fields;
    auto rs = connection.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        const auto m = sized.match(rs->field(1).toString());
        if (m.hasMatch())
            fields.append({rs->field(0).toString(), m.captured(1).toInt()});
    }
    return fields;
}

// The first field of the written rows whose text is too long, as the refusal's text.
QString firstTooLong(Connection& connection, const Written& written)
{
    for (auto it = written.rows.constBegin(); it != written.rows.constEnd(); ++it) {
        for (const auto& [field, size] : sizedFields(connection, it.key())) {
            const QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE rowid = ? AND length(%2) > ?")
                                    .arg(db_QuoteName(it.key()), db_QuoteName(field));
            for (const sqlite3_int64 rowid : it.value()) {
                if (connection.getResult(sql, {static_cast<int64_t>(rowid), size}).toInt() > 0)
                    return QStringLiteral("The text for the field %1.%2 is longer than its %3 characters.")
                        .arg(it.key(), field)
                        .arg(size);
            }
        }
    }
    return QString();
}
} // namespace

CheckedChangeResult ExecuteCheckedChange(Connection& connection, const QString& sql)
{
    CheckedChangeResult result;
    Transaction tx(connection);
    Written written;
    bool ran = false;
    {
        // Shared with other listeners on the connection (an open window keeping its grid current).
        const RowWriteListener listener(connection,
                                        [&written](int operation, const char* table, int64_t rowid) {
                                            if (operation == SQLITE_INSERT || operation == SQLITE_UPDATE)
                                                written.rows[QString::fromUtf8(table)].insert(rowid);
                                        });
        ran = connection.execute(sql);
    }
    if (!ran) {
        result.error = connection.lastError();
        return result;
    }
    const int changed = connection.changes();
    result.error = firstTooLong(connection, written);
    if (!result.error.isEmpty()) {
        tx.rollback();
        return result;
    }
    if (!tx.commit()) {
        result.error = connection.lastError();
        return result;
    }
    result.ok = true;
    result.rowsChanged = changed;
    return result;
}
