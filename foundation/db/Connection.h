#pragma once
// One SQLite connection: rollback journal, synchronous=FULL, a busy timeout, the suite's SQL
// functions registered, statements prepared one at a time with bound parameters. The program's
// one connection is DbConnection() (Database.h); a second one is for the reference database or
// for tools that build a new file beside the old one.
//
// While a connection is open on an existing database it holds a shared lock on the file's
// ".inuse" companion ("Moravex.mdb.inuse"). A program that must replace the file first takes
// DbFileLock::tryExclusive(), which fails while any program has the database open.
//
// A connection is used by one thread at a time (the suite has one user-interface thread).
#include "DbValue.h"
#include "Recordset.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class DbFileLock {
public:
    DbFileLock() = default;
    ~DbFileLock();
    DbFileLock(DbFileLock&& other) noexcept;
    DbFileLock& operator=(DbFileLock&& other) noexcept;
    DbFileLock(const DbFileLock&) = delete;
    DbFileLock& operator=(const DbFileLock&) = delete;

    // Locks databaseFile + ".inuse" (made owner-only when new) without waiting.
    static DbFileLock tryShared(const QString& databaseFile);
    static DbFileLock tryExclusive(const QString& databaseFile);
    static QString lockFileName(const QString& databaseFile) { return databaseFile + ".inuse"; }

    bool isLocked() const { return m_fd >= 0; }
    void release();

private:
    static DbFileLock acquire(const QString& databaseFile, int operation);
    int m_fd = -1;
};

struct BoundTexts;

class Connection {
public:
    enum OpenFlag {
        OpenExisting = 0, // never creates a file
        Create = 1,       // creates the file (owner-only) when it is missing
        ReadOnly = 2,
        NoInUseLock = 4, // no ".inuse" lock (a new file not yet in place, the reference file)
        NoWait = 8,      // no busy wait: a file another program holds fails at once (work that can
                         // as well be done at a later start)
    };

    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open(const QString& path, int flags = OpenExisting);
    bool close(); // rolls back an open transaction; true also when it was not open
    bool isOpen() const { return m_db != nullptr; }
    // Counts the opens: a recordset read under another count must not write back by rowid.
    uint64_t generation() const { return m_generation; }
    // How long a statement waits for another program's lock before it fails (5 s when opened,
    // 0 with NoWait).
    void setBusyTimeout(int milliseconds);
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // The SQLite error text of the last failed call on this connection (or of a recordset opened
    // on it); cleared when a call starts.
    QString lastError() const { return m_error; }
    int lastErrorCode() const { return m_errorCode; }
    // For procedures built on the connection that fail for a reason of their own.
    void setLastError(const QString& message) { setError(message); }

    // Runs one statement. Text after the first statement is refused, so built text cannot smuggle
    // in a second one.
    bool execute(const QString& sql, const DbParams& params = {});
    int changes() const { return m_changes; } // rows changed by the last execute
    int64_t lastInsertRowId() const;

    RecordsetPtr openRecordset(const QString& sql, const DbParams& params = {});
    // For statements from outside the program (a report definition): runs the statement only when
    // it reads, and the rows cannot be written back. A statement that would write (WITH ...
    // DELETE among them), attach or detach, vacuum, change a setting (PRAGMA) or begin or end a
    // transaction is refused before it steps: null, with lastErrorCode() SQLITE_AUTH.
    RecordsetPtr openReadOnly(const QString& sql, const DbParams& params = {});
    // Whether the statement is of a kind that only reads: it begins with SELECT, WITH or VALUES.
    // The database's own test of each prepared statement comes on top (a WITH may write).
    static bool isReadingStatement(const QString& sql);
    // Whether openReadOnly would run the statement: prepared, and stepped once where no write is
    // taken (a statement that reads by its form may write as it starts). False with the error kept
    // when it is refused (SQLITE_AUTH) or cannot be prepared.
    bool statementReads(const QString& sql);
    // The table with its fields and no rows, for adding rows.
    RecordsetPtr openForAppend(const QString& table);
    // The first column of the first row (the column "Result" when there is one); Null when there
    // is no row or the statement fails.
    DbValue getResult(const QString& sql, const DbParams& params = {});
    bool tableExists(const QString& table);

    // Transactions (see Transaction.h): the depth of open guards, and work to run after the
    // outermost commit; without an open guard the work runs at once.
    int transactionDepth() const { return static_cast<int>(m_levels.size()); }
    void afterCommit(std::function<void()> work);

    // Ids a batch reserved with one counter update (see db_NextId): next to hand out, and one
    // past the last. A rollback drops them; the outermost commit gives the unused ones back.
    struct IdBlock {
        int64_t next = 0; // 64-bit: a block may end just past the largest id
        int64_t end = 0;
        int size = 0; // ids to reserve at once; 0 outside a batch
    };
    IdBlock& idBlock() { return m_idBlock; }

private:
    friend class Recordset;
    friend class Transaction;
    friend class StatementUse;
    struct CachedStatement;
    struct Level {
        bool begun = false; // false when BEGIN or SAVEPOINT failed: writes are refused until it ends
        std::vector<std::function<void()>> hooks;
    };

    // Prepared statement from the cache (reset; every value is bound again before it steps), or
    // null with the error kept; room, when asked for, the cached statement's room for its bound
    // texts (null for one not cached).
    sqlite3_stmt* prepare(const QString& sql, BoundTexts** room = nullptr);
    // Texts are bound from texts, which must outlive the statement's use.
    bool bind(sqlite3_stmt* stmt, const DbParams& params, BoundTexts& texts);
    void release(sqlite3_stmt* stmt);
    bool setError(const QString& message, int code = 1);
    bool setSqliteError();
    void clearError()
    {
        m_error.clear();
        m_errorCode = 0;
    }
    // Runs a fixed statement of the layer's own; keepError leaves an earlier error text in place.
    bool rawExecute(const char* sql, bool keepError = false);
    // The same through the statement cache, for the transaction statements: a batch runs two of
    // them for every record.
    bool rawExecuteKept(const QString& sql, bool keepError = false);
    void clearCache();
    bool writesRefused();
    // Keeps the refusal of a statement that would change the database; false.
    bool refuseChange();
    // While one lives the connection (when not null) takes no write, not even one a reading
    // statement reaches: a pragma function that analyses the tables writes their statistics.
    class QueryOnly {
    public:
        explicit QueryOnly(Connection* connection) : m_connection(connection)
        {
            if (m_connection)
                m_connection->rawExecute("PRAGMA query_only = 1");
        }
        ~QueryOnly()
        {
            if (m_connection)
                m_connection->rawExecute("PRAGMA query_only = 0", true);
        }
        QueryOnly(const QueryOnly&) = delete;
        QueryOnly& operator=(const QueryOnly&) = delete;

    private:
        Connection* m_connection;
    };

    sqlite3* m_db = nullptr;
    QString m_path;
    DbFileLock m_lock;
    QString m_error;
    int m_errorCode = 0;
    int m_changes = 0;
    std::vector<std::unique_ptr<CachedStatement>> m_cache;
    std::vector<Level> m_levels;
    IdBlock m_idBlock;
    uint64_t m_generation = 0;
    // The busy wait (Connection.cpp): how long a statement waits out another program's lock, and
    // when its waiting began.
    static int busyWait(void* connection, int count);
    int m_busyTimeoutMs = 0;
    QElapsedTimer m_busySince;
};
