#include "DiagnosticChecks.h"

#include "BaRConfig.h"
#include "Connection.h"
#include "Database.h"
#include "DbValue.h"
#include "MaintenanceLog.h"
#include "SchemaSync.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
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

namespace {
// A field the row lacks (an older database) is told in the manner of the log.
QString fieldText(const Recordset& rs, const QString& name)
{
    return rs.hasField(name) ? rs.field(name).toString() : QString();
}

void logFields(const Recordset& rs, const std::initializer_list<std::pair<const char*, const char*>>& fields)
{
    for (const auto& [label, name] : fields) {
        const QString field = QString::fromLatin1(name);
        if (rs.hasField(field))
            WriteLog(LogValueLine(QString::fromLatin1(label), 22, fieldText(rs, field)));
        else
            WriteLog("{*} Configuration field " + field + " is missing");
    }
}

struct StrayLog {
    const char* title;  // "Rent Log"
    const char* table;  // "RentLog"
    const char* key;    // "IdRentLog"
    const char* parent; // "Lease"
    const char* link;   // "IdLease"
};

void removeStrayRows(const StrayLog& log)
{
    const QString title = QString::fromLatin1(log.title);
    const QString table = QString::fromLatin1(log.table);
    const QString key = QString::fromLatin1(log.key);
    const QString parent = QString::fromLatin1(log.parent);
    const QString link = QString::fromLatin1(log.link);
    WriteLog("{ } Checking for stray " + title + " entries");
    if (!db_TableExists(table) || !db_TableExists(parent)) {
        WriteLog("{*} Table " + (db_TableExists(table) ? parent : table) + " is missing");
        return;
    }
    const QString t = db_QuoteName(table), p = db_QuoteName(parent), l = db_QuoteName(link);
    RecordsetPtr rs =
        db_OpenRecordset("SELECT " + t + "." + db_QuoteName(key) + " FROM " + t + " LEFT JOIN " + p + " ON " +
                         t + "." + l + " = " + p + "." + l + " WHERE " + p + "." + l + " IS NULL");
    if (!rs) {
        WriteLog("{*} Error reading " + table + " {" + db_LastError() + "}");
        return;
    }
    if (rs->RecordCount() == 0) {
        WriteLog("{ } no stray " + title + " entries found");
        return;
    }
    int deleted = 0;
    {
        Transaction tx;
        const QString sql = "DELETE FROM " + t + " WHERE " + db_QuoteName(key) + " = ?";
        for (; !rs->IsEOF(); rs->MoveNext()) {
            if (db_Execute(sql, {rs->field(0).value()}))
                deleted += db_RowsAffected();
        }
        if (!tx.commit())
            deleted = 0;
    }
    WriteLog("{*} " + QString::number(deleted) + " stray " + title + " entries removed");
    if (deleted < rs->RecordCount())
        WriteLog("{*} " + QString::number(rs->RecordCount() - deleted) + " stray " + title +
                 " entries could not be removed {" + db_LastError() + "}");
}
} // namespace

void LogConfiguration()
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Configuration"), {}, true);
    if (!rs || rs->RecordCount() == 0) {
        WriteLog(QStringLiteral("{*} No configuration records found"));
    } else {
        WriteLog("{ } " + QString::number(rs->RecordCount()) + " configuration records found");
        logFields(*rs, {{"Company Name", "CompanyName"},
                        {"Next ID", "NextId"},
                        {"Enable Advanced", "EnableAdvanced"},
                        {"Show All Accounts", "ShowAllAccounts"},
                        {"Keep Alerts", "KeepAlerts"},
                        {"Receipt Template", "ReceiptTemplate"},
                        {"Rpt Include Graphic", "RptIncludeGraphic"},
                        {"Rpt Graphic Path", "RptGraphicPath"}});
    }
    db_CloseRecordset(rs);

    BaRConfig config;
    BaR_LoadConfig(config);
    const auto yesNo = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    WriteLog(QStringLiteral("{ } Backup Configuration"));
    WriteLog(LogValueLine(QStringLiteral("Backup Path"), 22, config.BackupPath.leftJustified(255, ' ')));
    WriteLog(LogValueLine(QStringLiteral("Backup All Files"), 22, yesNo(config.BackupAllFiles)));
    WriteLog(LogValueLine(QStringLiteral("Last Backup Date"), 22, config.LastBackup.leftJustified(10, ' ')));
    WriteLog(LogValueLine(QStringLiteral("Backup Interval"), 22, QString::number(config.BackupInterval)));
    WriteLog(LogValueLine(QStringLiteral("Backup Periods"), 22, QString::number(config.BackupPeriods)));
    WriteLog(LogValueLine(QStringLiteral("Keep Interval"), 22, QString::number(config.KeepInterval)));
    WriteLog(LogValueLine(QStringLiteral("Keep Periods"), 22, QString::number(config.KeepPeriods)));
}

void CheckFileObjects()
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT dbType, IdOwner FROM FileObject"), {}, true);
    if (!rs) {
        WriteLog("{*} Error reading FileObject {" + db_LastError() + "}");
        return;
    }
    if (rs->RecordCount() == 0) {
        WriteLog(QStringLiteral("{ } No FileObjects to check"));
        return;
    }
    static const struct {
        int type;
        const char* table;
        const char* key;
    } owners[] = {{28, "Building", "IdBuilding"}, {29, "Unit", "IdUnit"},          {5, "Tenant", "IdTenant"},
                  {1, "Account", "IdAccount"},    {6, "WorkOrder", "IdWorkOrder"}, {2, "Lease", "IdLease"},
                  {3, "Mortgage", "IdMortgage"}};
    WriteLog("{ } Checking " + QString::number(rs->RecordCount()) + " FileObjects");
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int type = rs->field(0).toInt();
        const auto* owner = std::find_if(std::begin(owners), std::end(owners),
                                         [type](const auto& o) { return o.type == type; });
        if (owner == std::end(owners)) {
            WriteLog("{*} Unrecognized FileObject DBType (" + QString::number(type) + ")");
            continue;
        }
        const QString table = QString::fromLatin1(owner->table);
        if (db_CountWhere(table, db_QuoteName(QString::fromLatin1(owner->key)) + " = ?",
                          {rs->field(1).value()}) == 0)
            WriteLog("{*} Unlinked FileObject DBType (" + table + ")");
    }
}

void RemoveStrayLogRows()
{
    removeStrayRows({"Rent Log", "RentLog", "IdRentLog", "Lease", "IdLease"});
    removeStrayRows({"Mortgage Log", "MortgageLog", "IdMortgageLog", "Mortgage", "IdMortgage"});
}
