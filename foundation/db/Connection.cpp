#include "Connection.h"

struct Connection::CachedStatement {};

DbFileLock::~DbFileLock() { release(); }
DbFileLock::DbFileLock(DbFileLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
DbFileLock& DbFileLock::operator=(DbFileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}
DbFileLock DbFileLock::tryShared(const QString& databaseFile) { return acquire(databaseFile, 0); }
DbFileLock DbFileLock::tryExclusive(const QString& databaseFile) { return acquire(databaseFile, 0); }
DbFileLock DbFileLock::acquire(const QString&, int) { return DbFileLock(); }
void DbFileLock::release() { m_fd = -1; }

Connection::Connection() = default;
Connection::~Connection() { close(); }
bool Connection::open(const QString&, int) { return setError("not built yet"); }
bool Connection::close() { return true; }
bool Connection::execute(const QString&, const DbParams&) { return setError("not built yet"); }
int64_t Connection::lastInsertRowId() const { return 0; }
RecordsetPtr Connection::openRecordset(const QString&, const DbParams&) { return nullptr; }
RecordsetPtr Connection::openForAppend(const QString&) { return nullptr; }
DbValue Connection::getResult(const QString&, const DbParams&) { return {}; }
bool Connection::tableExists(const QString&) { return false; }
void Connection::afterCommit(std::function<void()> work) { work(); }
bool Connection::setError(const QString& message, int code)
{
    m_error = message;
    m_errorCode = code;
    return false;
}
