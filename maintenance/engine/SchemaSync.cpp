#include "SchemaSync.h"

#include "Connection.h"
#include "DbValue.h"
#include "MaintenanceLog.h"
#include "RecordKeys.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace {
// Jet gave a text field without a length 255 characters.
constexpr int DefaultTextSize = 255;

int effectiveSize(const FieldDef& f)
{
    return f.FieldType == FieldType::Text && f.FieldSize <= 0 ? DefaultTextSize : f.FieldSize;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameField(const FieldDef& a, const FieldDef& b)
{
    return sameName(a.TableName, b.TableName) && sameName(a.FieldName, b.FieldName);
}

// Screens repaint between steps, but never while a transaction is open.
void yieldOutsideTransaction(Connection& db)
{
    if (db.transactionDepth() == 0 && QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool refused(Connection& db, const QString& what)
{
    WriteLog("{*} " + what + " {" + db.lastError() + "}");
    return false;
}

QString q(const QString& name)
{
    return db_QuoteName(name);
}

QStringList userTables(Connection& db)
{
    QStringList names;
    RecordsetPtr rs = db.openRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY rowid"));
    if (!rs)
        return names;
    for (; !rs->IsEOF(); rs->MoveNext())
        names << rs->field(0).toString();
    return names;
}

bool tableExists(Connection& db, const QString& table)
{
    return !db.getResult(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                        "COLLATE NOCASE"),
                         {table})
                .isNull();
}

// The indexes that cover the column; they must go before the column can be renamed away or dropped.
bool dropIndexesOnColumn(Connection& db, const QString& table, const QString& column)
{
    RecordsetPtr rs = db.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT il.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii "
            "WHERE ii.name = ? COLLATE NOCASE"),
        {table, column});
    if (!rs)
        return refused(db, "Error reading the indexes of {" + table + "}");
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString index = rs->field(0).toString();
        if (!db.execute("DROP INDEX " + q(index)))
            return refused(db, "Error deleting index {" + index + "} of {" + table + "}");
    }
    return true;
}
} // namespace

QString ColumnDeclaration(const FieldDef& field)
{
    switch (field.FieldType) {
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    case FieldType::Text:
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(effectiveSize(field));
    case FieldType::Memo:
        return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case FieldType::Date:
        return QStringLiteral("DATETIME");
    default:
        return QStringLiteral("INTEGER");
    }
}

void FieldTypeFromDeclaration(const QString& declaration, int& fieldType, int& fieldSize)
{
    const QString d = declaration.trimmed().toUpper();
    fieldSize = 0;
    if (d.startsWith("LONGTEXT") || d.startsWith("MEMO")) {
        fieldType = FieldType::Memo;
    } else if (d.contains("CHAR") || d.contains("TEXT")) {
        fieldType = FieldType::Text;
        static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
        const QRegularExpressionMatch m = size.match(d);
        fieldSize = m.hasMatch() ? m.captured(1).toInt() : 0;
    } else if (d.startsWith("BOOL") || d.startsWith("BIT")) {
        fieldType = FieldType::Boolean;
    } else if (d.startsWith("DOUBLE") || d.startsWith("FLOAT") || d.startsWith("REAL")) {
        fieldType = FieldType::Double;
    } else if (d.startsWith("CURRENCY") || d.startsWith("MONEY")) {
        fieldType = FieldType::Currency;
    } else if (d.startsWith("DATE")) {
        fieldType = FieldType::Date;
    } else {
        fieldType = FieldType::Integer;
    }
}

QString IndexName(const QString& table, const QString& field)
{
    return table + "_" + field;
}

bool ReadSchema(Connection& db)
{
    SchemaFields.clear();
    for (const QString& table : userTables(db)) {
        RecordsetPtr rs = db.openRecordset(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {table});
        if (!rs)
            continue;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            FieldDef f;
            f.TableName = table;
            f.FieldName = rs->field(0).toString();
            FieldTypeFromDeclaration(rs->field(1).toString(), f.FieldType, f.FieldSize);
            SchemaFields.append(f);
        }
    }
    return !SchemaFields.isEmpty();
}

bool CompareSchema()
{
    for (FieldDef& t : TemplateFields) {
        const FieldDef* found = nullptr;
        for (const FieldDef& s : SchemaFields) {
            if (sameField(t, s)) {
                found = &s;
                break;
            }
        }
        if (!found) {
            t.State = FieldState::Add;
        } else if (t.FieldType == FieldType::Text && effectiveSize(t) != found->FieldSize) {
            t.State = FieldState::Change;
            WriteLog("{ } Marking field {" + t.FieldName + "} for update");
        }
    }
    for (FieldDef& s : SchemaFields) {
        bool named = false;
        for (const FieldDef& t : TemplateFields)
            named = named || sameField(t, s);
        if (!named)
            s.State = FieldState::Obsolete;
    }
    return true;
}

bool AddNewFields(Connection& db)
{
    QString previousTable;
    for (const FieldDef& f : std::as_const(TemplateFields)) {
        if (f.State != FieldState::Add)
            continue;
        // The table list is asked again only when the table changes from one entry to the next.
        const bool present = f.TableName == previousTable || tableExists(db, f.TableName);
        previousTable = f.TableName;
        const QString column = q(f.FieldName) + " " + ColumnDeclaration(f);
        bool ok;
        if (!present) {
            WriteLog("{ } Table {" + f.TableName + "} being created");
            WriteLog("{ } Adding field {" + f.FieldName + "} to {" + f.TableName + "}");
            ok = db.execute("CREATE TABLE " + q(f.TableName) + " (" + column + ")");
        } else {
            WriteLog("{ } Adding field {" + f.FieldName + "} to {" + f.TableName + "}");
            ok = db.execute("ALTER TABLE " + q(f.TableName) + " ADD COLUMN " + column);
        }
        if (!ok)
            return refused(db, "Error adding field {" + f.FieldName + "} to {" + f.TableName + "}");
        yieldOutsideTransaction(db);
    }
    return true;
}

bool ChangeFieldTypes(Connection& db)
{
    for (const FieldDef& f : std::as_const(TemplateFields)) {
        if (f.State != FieldState::Change)
            continue;
        const QString table = q(f.TableName);
        const QString field = q(f.FieldName);
        const QString temp = q(QStringLiteral("t_Column"));
        if (f.FieldType == FieldType::Text) {
            const DbValue tooLong = db.getResult(
                "SELECT Count(*) FROM " + table + " WHERE length(" + field + ") > ?", {effectiveSize(f)});
            if (tooLong.toInt() > 0) {
                WriteLog("{*} Field {" + f.FieldName + "} of {" + f.TableName + "} holds text longer than " +
                         QString::number(effectiveSize(f)) + " characters");
                return false;
            }
        }
        // One field at a time, so a refusal leaves that column as it was.
        Transaction tx(db);
        if (!dropIndexesOnColumn(db, f.TableName, f.FieldName))
            return false;
        if (!db.execute("ALTER TABLE " + table + " RENAME COLUMN " + field + " TO " + temp) ||
            !db.execute("ALTER TABLE " + table + " ADD COLUMN " + field + " " + ColumnDeclaration(f)) ||
            !db.execute("UPDATE " + table + " SET " + field + " = " + temp) ||
            !db.execute("ALTER TABLE " + table + " DROP COLUMN " + temp))
            return refused(db, "Error changing field {" + f.FieldName + "} of {" + f.TableName + "}");
        if (!tx.commit())
            return refused(db, "Error changing field {" + f.FieldName + "} of {" + f.TableName + "}");
        yieldOutsideTransaction(db);
    }
    return true;
}

bool DeleteObsoleteFields(Connection& db)
{
    QSet<QString> keptTables;
    for (const FieldDef& t : std::as_const(TemplateFields))
        keptTables.insert(t.TableName.toLower());
    for (const FieldDef& s : std::as_const(SchemaFields)) {
        if (s.State != FieldState::Obsolete || !keptTables.contains(s.TableName.toLower()))
            continue;
        if (!dropIndexesOnColumn(db, s.TableName, s.FieldName))
            return false;
        if (!db.execute("ALTER TABLE " + q(s.TableName) + " DROP COLUMN " + q(s.FieldName)))
            return refused(db, "Error deleting field {" + s.FieldName + "} of {" + s.TableName + "}");
    }
    return true;
}

bool DeleteObsoleteTables(Connection& db)
{
    QStringList tables;
    QSet<QString> seen;
    for (const FieldDef& s : std::as_const(SchemaFields)) {
        if (!seen.contains(s.TableName.toLower())) {
            seen.insert(s.TableName.toLower());
            tables << s.TableName;
        }
    }
    for (const QString& table : std::as_const(tables)) {
        bool named = false;
        for (const FieldDef& t : std::as_const(TemplateFields))
            named = named || sameName(t.TableName, table);
        if (!named)
            ExecuteSQL(db, "DROP TABLE " + q(table));
    }
    return true;
}

bool prv_DeleteIndexes(Connection& db)
{
    // Only indexes made by statements: those behind constraints cannot be dropped on their own.
    RecordsetPtr rs = db.openRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                       "AND tbl_name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    bool ok = rs != nullptr;
    for (; ok && !rs->IsEOF(); rs->MoveNext())
        ok = db.execute("DROP INDEX " + q(rs->field(0).toString()));
    if (!ok)
        WriteLog("{*} prv_DeleteIndexes: error deleting database index");
    return ok;
}

// A record key's index is unique, so the database itself refuses a second record under an id;
// a table that already holds one id twice keeps a plain index rather than failing the upgrade.
bool uniqueKeyIndex(Connection& db, const FieldDef& f)
{
    if (!db_IsRecordKey(f.TableName, f.FieldName))
        return false;
    const DbValue repeated = db.getResult("SELECT " + q(f.FieldName) + " FROM " + q(f.TableName) + " WHERE " +
                                          q(f.FieldName) + " IS NOT NULL GROUP BY " + q(f.FieldName) +
                                          " HAVING Count(*) > 1 LIMIT 1");
    if (repeated.isNull())
        return true;
    WriteLog("{*} Field {" + f.FieldName + "} of {" + f.TableName + "} holds the id " + repeated.toString() +
             " more than once; its index is not made unique");
    return false;
}

bool AddIndexes(Connection& db)
{
    for (const FieldDef& f : std::as_const(TemplateFields)) {
        if (!f.Indexed)
            continue;
        const QString kind = uniqueKeyIndex(db, f) ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
        if (!db.execute(kind + " IF NOT EXISTS " + q(IndexName(f.TableName, f.FieldName)) + " ON " +
                        q(f.TableName) + " (" + q(f.FieldName) + ")"))
            return refused(db, "Error adding index on field {" + f.FieldName + "} of {" + f.TableName + "}");
    }
    yieldOutsideTransaction(db);
    return true;
}
