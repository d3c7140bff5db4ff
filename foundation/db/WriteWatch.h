#pragma once
// Which rows this program wrote on a connection. SQLite reports every row a statement inserts,
// updates or deletes through one callback per connection, before the change; RowWriteListener
// shares it, so several watchers (a window keeping its grid current, the SQL console's length
// check) can listen at once.
//
//   RowWriteWatch watch(DbConnection(), {"Transactions"}, 100);
//   ...                                  // writes, committed or rolled back
//   if (watch.IsComplete())
//       use(watch.Rowids());             // every rowid written since, rolled back or not
//
// Not seen: rows of another program or another connection. A row is told before its change, so a
// statement that then fails or a rollback leaves rowids of rows that did not change.
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Connection;
struct sqlite3;

class RowWriteListener {
public:
    // operation is SQLITE_INSERT, SQLITE_UPDATE or SQLITE_DELETE; table is the table's name. An
    // update that gives a row a new rowid is told as the delete of the old one and an update.
    using Callback = std::function<void(int operation, const char* table, int64_t rowid)>;
    RowWriteListener(Connection& connection, Callback callback);
    ~RowWriteListener();
    RowWriteListener(const RowWriteListener&) = delete;
    RowWriteListener& operator=(const RowWriteListener&) = delete;

private:
    friend struct RowWriteHub;
    bool isLive() const; // the connection still open on the same handle
    Connection& m_connection;
    sqlite3* m_handle;
    uint64_t m_generation;
    Callback m_callback;
};

// The rowids written to some tables since the watch began or last started again, up to a limit.
class RowWriteWatch {
public:
    RowWriteWatch(Connection& connection, QStringList tables, int limit);

    // Forgets what was written and watches again from now (also after the connection reopened).
    void Restart();
    // False once more than the limit were written, or the connection closed or opened again.
    bool IsComplete() const;
    // The rowids written, each once, in ascending order.
    std::vector<int64_t> Rowids() const;

private:
    void noteWrite(const char* table, int64_t rowid);

    Connection& m_connection;
    std::vector<QByteArray> m_tables;
    int m_limit;
    uint64_t m_generation = 0;
    bool m_overflow = false;
    std::vector<int64_t> m_rowids;
    std::unique_ptr<RowWriteListener> m_listener;
};
