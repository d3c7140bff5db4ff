#include "Database.h"

#include "Clock.h"
#include "DbInternal.h"
#include "Globals.h"
#include "LogFile.h"
#include "SqlText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <sqlite3.h>

namespace {
// Minutes from 1/1/2000 00:00 to the moment, on the wall clock, as the id counter starts.
int64_t minutesSince2000(const QDateTime& now)
{
    return QDate(2000, 1, 1).daysTo(now.date()) * 1440 + now.time().hour() * 60 + now.time().minute();
}

// The one column of the first row as a whole number; 0 for an id of 0, no row or Null.
int lookupId(const char* sql, int id)
{
    if (id == 0)
        return 0;
    return db_GetResult(QString::fromLatin1(sql), {id}).toInt();
}
} // namespace

Connection& DbConnection()
{
    static Connection connection;
    return connection;
}

bool db_Open(Connection& connection, QString& path)
{
    if (path.isEmpty())
        path = DbFile;
    LogFileWrite(LogFileNo, QStringLiteral("{ } Opening database at ") + path);
    if (connection.open(path))
        return true;
    LogFileWrite(LogFileNo, QStringLiteral("{*} Error %1 opening database {%2}")
                                .arg(connection.lastErrorCode())
                                .arg(connection.lastError()));
    return false;
}

bool db_Open(QString& path)
{
    return db_Open(DbConnection(), path);
}

bool db_Open()
{
    QString path;
    return db_Open(path);
}

bool db_Close(Connection& connection)
{
    return connection.close();
}

bool db_Close()
{
    return db_Close(DbConnection());
}

QString db_LastError()
{
    return DbConnection().lastError();
}

RecordsetPtr db_OpenRecordset(const QString& sql, const DbParams& params, bool)
{
    return DbConnection().openRecordset(sql, params);
}

int db_OpenRecordset(Recordset& rs, const QString& sql, const DbParams& params, bool forwardOnly)
{
    rs.Close();
    RecordsetPtr opened = db_OpenRecordset(sql, params, forwardOnly);
    if (!opened)
        return -1;
    rs = std::move(*opened);
    return rs.RecordCount();
}

int db_OpenRecordset(RecordsetPtr& rs, const QString& sql, const DbParams& params, bool forwardOnly)
{
    rs = db_OpenRecordset(sql, params, forwardOnly);
    return rs ? rs->RecordCount() : -1;
}

RecordsetPtr db_OpenReadOnly(const QString& sql, const DbParams& params)
{
    return DbConnection().openReadOnly(sql, params);
}

int db_OpenReadOnly(RecordsetPtr& rs, const QString& sql, const DbParams& params)
{
    rs = db_OpenReadOnly(sql, params);
    return rs ? rs->RecordCount() : -1;
}

bool db_StatementReads(const QString& sql)
{
    return DbConnection().statementReads(sql);
}

bool db_LastStatementRefused()
{
    return DbConnection().lastErrorCode() == SQLITE_AUTH;
}

RecordsetPtr db_OpenForAppend(const QString& table)
{
    return DbConnection().openForAppend(table);
}

void db_CloseRecordset(Recordset& rs)
{
    rs.Close();
}

void db_CloseRecordset(RecordsetPtr& rs)
{
    if (rs)
        rs->Close();
}

bool db_Execute(const QString& sql, const DbParams& params)
{
    return DbConnection().execute(sql, params);
}

int db_RowsAffected()
{
    return DbConnection().changes();
}

DbValue db_GetResult(const QString& sql, const DbParams& params)
{
    return DbConnection().getResult(sql, params);
}

int db_RecordCount(const QString& table)
{
    return db_GetResult(QStringLiteral("SELECT Count(*) AS RecordCount FROM ") + db_QuoteName(table)).toInt();
}

int db_CountWhere(const QString& table, const QString& condition, const DbParams& params)
{
    QString sql = QStringLiteral("SELECT Count(*) AS Result FROM ") + db_QuoteName(table);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return db_GetResult(sql, params).toInt();
}

int db_NextId()
{
    return db_NextId(DbConnection());
}

int db_NextId(Connection& connection)
{
    // Queued events may run once, so a long loop of inserts keeps the screen alive; never inside a
    // transaction, and never from an event handler that is itself inside this call.
    static bool yielding = false;
    if (!yielding && &connection == &DbConnection() && connection.transactionDepth() == 0 &&
        QCoreApplication::instance() && QCoreApplication::instance()->thread() == QThread::currentThread()) {
        yielding = true;
        QCoreApplication::processEvents();
        yielding = false;
    }
    // Inside a batch the ids come from a block reserved with one counter update.
    Connection::IdBlock& block = connection.idBlock();
    if (connection.transactionDepth() > 0) {
        if (block.next < block.end)
            return static_cast<int>(block.next++);
        if (block.size > 1) {
            const int first = db_ReserveIds(connection, block.size);
            if (first == 0) {
                // Near the largest id a whole block may not fit where one id still does.
                return RefusedAsBusy(connection) ? 0 : db_ReserveIds(connection, 1);
            }
            block.next = int64_t(first) + 1;
            block.end = int64_t(first) + block.size;
            return first;
        }
    }
    return db_ReserveIds(connection, 1);
}

long long db_IdSeed()
{
    return minutesSince2000(Clock::now());
}

int db_ReserveIds(Connection& connection, int count)
{
    if (count < 1)
        return 0;
    // One statement reads and advances the counter, so two programs never get the same id. The
    // counter moves only while every id of the block fits a record key.
    const QString sql = QStringLiteral(
        "UPDATE Configuration SET NextId = COALESCE(NextId, ?) + ? WHERE COALESCE(NextId, ?) + ? - 1 <= ? "
        "RETURNING NextId - ? AS Result");
    const long long seed = db_IdSeed();
    const DbParams params = {seed, count, seed, count, static_cast<long long>(LargestRecordId), count};
    DbValue id = connection.getResult(sql, params);
    // Each try already waits the connection's busy time; between tries the wait grows, so three
    // programs taking ids at once all get theirs.
    for (int attempt = 1;
         id.isNull() && attempt <= BusyRetries && RefusedAsBusy(connection) && connection.transactionDepth() == 0;
         ++attempt) {
        BusyBackOff(attempt);
        id = connection.getResult(sql, params);
    }
    if (id.isNull() && connection.lastError().isEmpty()) {
        const DbValue counter = connection.getResult(QStringLiteral("SELECT NextId FROM Configuration"));
        if (counter.isNull() && connection.lastError().isEmpty() &&
            connection.getResult(QStringLiteral("SELECT Count(*) FROM Configuration")).toInt() == 0)
            connection.setLastError(
                QStringLiteral("The Configuration row is missing, so no record id can be given."));
        else if (connection.lastError().isEmpty())
            connection.setLastError(
                QStringLiteral("Every record id of this database has been given out (the next one, %1, would be "
                               "past the largest, %2), so no record can be added. Copy the records into a new "
                               "database with the export and import.")
                    .arg(counter.toInt64())
                    .arg(LargestRecordId));
    }
    return static_cast<int>(id.toInt64());
}

bool db_FixNulls(Recordset& rs, int logFileNo)
{
    bool found = false;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const FieldInfo& f = rs.fieldInfo(i);
        if (!rs.field(i).isNull())
            continue;
        found = true;
        if (logFileNo != 0)
            LogFileWrite(logFileNo, QStringLiteral("{*} NULL value detected in field ") + f.name);
        switch (f.kind) {
        case FieldKind::Integer:
        case FieldKind::Double:
        case FieldKind::Currency:
            rs.setField(i, DbValue(0));
            break;
        case FieldKind::Boolean:
            rs.setField(i, DbValue(false));
            break;
        case FieldKind::Text:
        case FieldKind::Memo:
            rs.setField(i, DbValue(QString()));
            break;
        default:
            break;
        }
    }
    return found;
}

bool db_TableExists(const QString& table)
{
    return DbConnection().tableExists(table);
}

void AddWhereCondition(QString& sql, const QString& condition)
{
    // A WHERE of the statement's own: at the top level, as a word, outside quotes.
    const bool hasWhere = SqlText::hasTopLevelWord(sql, QStringLiteral("WHERE"));
    if (!sql.endsWith(QLatin1Char(' ')))
        sql += QLatin1Char(' ');
    sql += (hasWhere ? QStringLiteral("AND (") : QStringLiteral("WHERE (")) + condition + QLatin1Char(')');
}

bool db_GetLeaseUnitTenant(int idLease, int& idUnit, int& idTenant)
{
    idUnit = idTenant = 0;
    auto rs =
        db_OpenRecordset(QStringLiteral("SELECT IdUnit, IdTenant FROM Lease WHERE IdLease = ?"), {idLease});
    if (!rs || rs->IsEOF())
        return false;
    if (rs->field(0).isNull())
        return false;
    idUnit = rs->field(0).toInt();
    if (rs->field(1).isNull())
        return false;
    idTenant = rs->field(1).toInt();
    return true;
}

void db_GetTransactionInfo(int idTransaction, int& transClass, int& flags)
{
    transClass = flags = 0;
    auto rs = db_OpenRecordset(
        QStringLiteral("SELECT Class, Flags, IdLease, IdMortgage FROM Transactions WHERE IdTransaction = ?"),
        {idTransaction});
    if (!rs || rs->IsEOF())
        return;
    transClass = rs->field(0).toInt();
    flags = rs->field(1).toInt();
}

QString db_GetDefaultCar()
{
    return db_GetResult(QStringLiteral("SELECT DefaultCar FROM Configuration")).toString();
}

int db_GetMortgageBuilding(int idMortgage)
{
    return lookupId("SELECT IdBuilding FROM Mortgage WHERE IdMortgage = ?", idMortgage);
}

int db_GetLeaseUnit(int idLease)
{
    return lookupId("SELECT IdUnit FROM Lease WHERE IdLease = ?", idLease);
}

int db_GetUnitBuilding(int idUnit)
{
    return lookupId("SELECT IdBuilding FROM Unit WHERE IdUnit = ?", idUnit);
}

void db_AfterCommit(std::function<void()> work)
{
    DbConnection().afterCommit(std::move(work));
}

bool db_InTransaction()
{
    return DbConnection().transactionDepth() > 0;
}

QString db_RewriteUserSql(const QString& sql)
{
    return SqlText::rewriteUserSql(sql);
}
