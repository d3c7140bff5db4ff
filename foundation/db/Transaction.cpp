#include "Transaction.h"

#include "Connection.h"
#include "Database.h"

Transaction::Transaction(Connection& connection) : m_connection(connection) {}
Transaction::Transaction() : Transaction(DbConnection()) {}
Transaction::~Transaction() { rollback(); }
bool Transaction::commit() { return false; }
void Transaction::rollback() { m_active = false; }
