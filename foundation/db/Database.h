#pragma once
// The database procedures every subsystem uses, all on the program's one connection.
//
// Statements bind outside values as "?" parameters instead of pasting them into the text:
//   db_Execute("UPDATE Unit SET Status = ? WHERE IdUnit = ?", {status, idUnit});
//   db_CountWhere("TransCategory", "Category = ?", {name});
//   auto rs = db_OpenRecordset("SELECT * FROM Lease WHERE DateValue(DateActive) >= ?",
//                              {db_SqlDate(from)});
// Dates are stored as "mm/dd/yyyy" text and compared through DateValue(field), which gives
// 'yyyy-mm-dd'. Where a statement must be text (a query stored in a report definition), quote
// values with db_Quote and names with db_QuoteName (DbValue.h).
//
// Failures return the procedure's failure value (false, -1, 0, Null) and leave the database as
// it was; db_LastError() then holds the SQLite error text for the message a caller shows.
#include "Connection.h"
#include "DbValue.h"
#include "Recordset.h"
#include "Transaction.h"

#include <QString>
#include <functional>

// The program's one connection, created on first use and open from db_Open to db_Close.
Connection& DbConnection();

// Opens the existing database file `path` on the connection; an empty path means the global
// DbFile, and the variable then holds it. Never creates a file. Holds the shared ".inuse" lock
// until db_Close. While a maintenance log is open (LogFileNo), writes "{ } Opening database at
// <path>" and, on failure, "{*} Error <code> opening database {<text>}" to it.
bool db_Open(Connection& connection, QString& path);
bool db_Open(QString& path);
bool db_Open();
// Closes the connection when it is open; true also when it was not.
bool db_Close(Connection& connection);
bool db_Close();

// The SQLite error text of the last failed call on the program's connection.
QString db_LastError();

// Opens a recordset and moves to its first row; null when the statement fails. The forward-only
// flag is accepted for the old call shape; every recordset is fully navigable.
RecordsetPtr db_OpenRecordset(const QString& sql, const DbParams& params = {}, bool forwardOnly = false);
// The old call shape: closes rs when it is open, opens it and returns the number of rows, or -1
// when the statement fails (rs is then closed). Counts are 32-bit.
int db_OpenRecordset(Recordset& rs, const QString& sql, const DbParams& params = {},
                     bool forwardOnly = false);
int db_OpenRecordset(RecordsetPtr& rs, const QString& sql, const DbParams& params = {},
                     bool forwardOnly = false);
// The same for a statement that comes from outside the program (a report definition, a loop, a
// text section's query): it runs only when it reads (Connection::openReadOnly); a statement that
// would change anything is refused, and db_LastStatementRefused() then tells so.
RecordsetPtr db_OpenReadOnly(const QString& sql, const DbParams& params = {});
int db_OpenReadOnly(RecordsetPtr& rs, const QString& sql, const DbParams& params = {});
bool db_LastStatementRefused();
// Whether db_OpenReadOnly would run the statement, found without running it.
bool db_StatementReads(const QString& sql);
// A table with its fields and no rows, to add rows to.
RecordsetPtr db_OpenForAppend(const QString& table);
void db_CloseRecordset(Recordset& rs);
void db_CloseRecordset(RecordsetPtr& rs);

// Runs one statement; false after any error (see db_LastError).
bool db_Execute(const QString& sql, const DbParams& params = {});
// Rows changed by the last db_Execute.
int db_RowsAffected();
// The column "Result" (else the first column) of the first row; Null when none or on error.
DbValue db_GetResult(const QString& sql, const DbParams& params = {});
// Count(*) of the table; 0 on error.
int db_RecordCount(const QString& table);
// Count(*) of the table where the condition holds (the whole table for an empty condition).
int db_CountWhere(const QString& table, const QString& condition, const DbParams& params = {});
// Record keys are 32-bit: no id is given past this one.
inline constexpr int LargestRecordId = 2147483647;
// The next record id from Configuration.NextId (seeded with the minutes since 1/1/2000 when
// Null), advanced in the same statement. 0, with the reason in the last error, when there is no
// Configuration row or the counter has passed LargestRecordId. Inside a Batch the ids come from a
// block reserved at once (Connection::IdBlock).
int db_NextId();
int db_NextId(Connection& connection);
// Where an empty counter starts: the minutes from 1/1/2000 00:00 to now.
long long db_IdSeed();
// Reserves count ids in one step and gives the first (0 when none could be had): a batch takes
// its ids from the block. A rollback of the caller's transaction drops the block; ids stay unique
// and may skip. While another program holds the write lock the request waits and tries again,
// backing off, for about a minute before it gives up.
int db_ReserveIds(Connection& connection, int count);
// Replaces every Null of the current row by its kind's empty value (0, False, ""); dates stay
// Null. True when a Null was found. With logFileNo not 0 each field is named in that log file
// (LogFile.h) as "{*} NULL value detected in field <name>". Does not call Update.
bool db_FixNulls(Recordset& rs, int logFileNo = 0);
// Whether the schema lists a table or view of that name, without regard to case.
bool db_TableExists(const QString& table);
// Appends " WHERE (condition)" or, when the statement already has a WHERE of its own,
// " AND (condition)".
void AddWhereCondition(QString& sql, const QString& condition);

// The shared one-line lookups; an id of 0 (or a missing row, or a Null field) gives 0.
bool db_GetLeaseUnitTenant(int idLease, int& idUnit, int& idTenant);
void db_GetTransactionInfo(int idTransaction, int& transClass, int& flags);
QString db_GetDefaultCar();
int db_GetMortgageBuilding(int idMortgage);
int db_GetLeaseUnit(int idLease);
int db_GetUnitBuilding(int idUnit);

// Queues work to run after the outermost Transaction on the program's connection commits; runs it
// at once when none is open. The change broadcast sends its notices through this.
void db_AfterCommit(std::function<void()> work);
bool db_InTransaction();

// SQL typed by a user or read from a definition file: #mm/dd/yyyy# literals become 'yyyy-mm-dd'
// and "DELETE * FROM" becomes "DELETE FROM"; nothing inside quotes is touched.
QString db_RewriteUserSql(const QString& sql);
