#include "Database.h"

Connection& DbConnection()
{
    static Connection connection;
    return connection;
}

bool db_Open(Connection&, QString&) { return false; }
bool db_Open(QString& path) { return db_Open(DbConnection(), path); }
bool db_Open()
{
    QString path;
    return db_Open(path);
}
bool db_Close(Connection& connection) { return connection.close(); }
bool db_Close() { return db_Close(DbConnection()); }
QString db_LastError() { return DbConnection().lastError(); }
RecordsetPtr db_OpenRecordset(const QString& sql, const DbParams& params, bool)
{
    return DbConnection().openRecordset(sql, params);
}
int db_OpenRecordset(Recordset&, const QString&, const DbParams&, bool) { return -1; }
int db_OpenRecordset(Recordset& rs, const QString& sql, bool forwardOnly)
{
    return db_OpenRecordset(rs, sql, DbParams(), forwardOnly);
}
int db_OpenRecordset(RecordsetPtr&, const QString&, const DbParams&, bool) { return -1; }
RecordsetPtr db_OpenForAppend(const QString& table) { return DbConnection().openForAppend(table); }
void db_CloseRecordset(Recordset& rs) { rs.Close(); }
void db_CloseRecordset(RecordsetPtr& rs)
{
    if (rs)
        rs->Close();
}
bool db_Execute(const QString& sql, const DbParams& params) { return DbConnection().execute(sql, params); }
int db_RowsAffected() { return DbConnection().changes(); }
DbValue db_GetResult(const QString& sql, const DbParams& params) { return DbConnection().getResult(sql, params); }
int db_RecordCount(const QString&) { return 0; }
int db_CountWhere(const QString&, const QString&, const DbParams&) { return 0; }
int db_NextId() { return 0; }
bool db_FixNulls(Recordset&, int) { return false; }
bool db_TableExists(const QString& table) { return DbConnection().tableExists(table); }
void AddWhereCondition(QString&, const QString&) {}
bool db_GetLeaseUnitTenant(int, int& idUnit, int& idTenant)
{
    idUnit = idTenant = 0;
    return false;
}
void db_GetTransactionInfo(int, int& transClass, int& flags) { transClass = flags = 0; }
QString db_GetDefaultCar() { return QString(); }
int db_GetMortgageBuilding(int) { return 0; }
int db_GetLeaseUnit(int) { return 0; }
int db_GetUnitBuilding(int) { return 0; }
void db_AfterCommit(std::function<void()> work) { DbConnection().afterCommit(std::move(work)); }
bool db_InTransaction() { return DbConnection().transactionDepth() > 0; }
QString db_RewriteUserSql(const QString& sql) { return sql; }
