#include "Transaction.h"

#include "Connection.h"
#include "Database.h"
#include "DbInternal.h"

#include <sqlite3.h>

#include <deque>

namespace {
// The statements of each level, made once: a batch runs two of them for every record.
struct LevelStatements {
    QString begin;
    QString release;
    QString rollbackTo;
};

const LevelStatements& statementsOf(int level, bool savepoint)
{
    static const LevelStatements outermost{QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("COMMIT"),
                                           QStringLiteral("ROLLBACK")};
    static std::deque<LevelStatements> savepoints; // stays where it is as it grows
    if (!savepoint)
        return outermost;
    while (static_cast<int>(savepoints.size()) <= level) {
        const QString name = QStringLiteral("moravex_tx_%1").arg(savepoints.size());
        savepoints.push_back({QStringLiteral("SAVEPOINT ") + name, QStringLiteral("RELEASE ") + name,
                              QStringLiteral("ROLLBACK TO ") + name});
    }
    return savepoints[level];
}

// The write lock is held, so a counter still standing at the block's end was moved by the block
// alone: set back, the ids come out as they would have one by one.
void giveBackUnusedIds(Connection& c)
{
    Connection::IdBlock& block = c.idBlock();
    if (block.next < block.end)
        c.execute(QStringLiteral("UPDATE Configuration SET NextId = ? WHERE NextId = ?"), {block.next, block.end});
    block.next = block.end = 0;
}
} // namespace

Transaction::Transaction() : Transaction(DbConnection()) {}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    connection.clearError();
    if (!connection.isOpen()) {
        connection.setError(QStringLiteral("The database is not open."), SQLITE_MISUSE);
        return;
    }
    m_level = connection.transactionDepth();
    m_savepoint = m_level > 0 || !sqlite3_get_autocommit(connection.handle());
    // IMMEDIATE takes the write lock now (waiting out the busy timeout), so the command cannot
    // fail half-way because another program began writing first.
    const QString& sql = statementsOf(m_level, m_savepoint).begin;
    Connection::Level level;
    level.begun = connection.rawExecuteKept(sql);
    // Under a loaded machine the busy time alone may pass while others take turns at the lock.
    for (int attempt = 1; !level.begun && !m_savepoint && attempt <= BusyRetries && RefusedAsBusy(connection);
         ++attempt) {
        BusyBackOff(attempt);
        level.begun = connection.rawExecuteKept(sql);
    }
    connection.m_levels.push_back(std::move(level));
    m_active = true;
}

bool Transaction::isBegun() const
{
    return m_active && m_connection.transactionDepth() > m_level && m_connection.m_levels[m_level].begun;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    Connection& c = m_connection;
    if (c.transactionDepth() != m_level + 1 || !c.m_levels.back().begun) {
        if (c.transactionDepth() == m_level + 1)
            c.setError(QStringLiteral("The transaction could not begin: %1").arg(c.lastError()), SQLITE_BUSY);
        rollback();
        return false;
    }
    // SQLite ends the whole transaction by itself after some errors (a full disk, for one).
    if (sqlite3_get_autocommit(c.handle())) {
        c.setError(QStringLiteral("The transaction was cancelled by the database after an error."),
                   SQLITE_ABORT);
        rollback();
        return false;
    }
    if (!m_savepoint)
        giveBackUnusedIds(c);
    if (!c.rawExecuteKept(statementsOf(m_level, m_savepoint).release)) {
        rollback();
        return false;
    }
    m_active = false;
    std::vector<std::function<void()>> hooks = std::move(c.m_levels.back().hooks);
    c.m_levels.pop_back();
    if (m_level > 0) {
        auto& outer = c.m_levels.back().hooks;
        outer.insert(outer.end(), std::make_move_iterator(hooks.begin()),
                     std::make_move_iterator(hooks.end()));
        return true;
    }
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (...) {
            // As with afterCommit outside a transaction: the command has been committed.
        }
    }
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    Connection& c = m_connection;
    // The counter update that reserved them may be undone with this level: never hand them out.
    c.idBlock().next = c.idBlock().end = 0;
    if (c.transactionDepth() <= m_level)
        return; // the connection was closed meanwhile
    const bool begun = c.m_levels[m_level].begun;
    c.m_levels.resize(m_level); // this level's queued work goes, and that of any inner one left open
    if (!begun || !c.isOpen() || sqlite3_get_autocommit(c.handle()))
        return;
    const LevelStatements& statements = statementsOf(m_level, m_savepoint);
    c.rawExecuteKept(statements.rollbackTo, true);
    if (m_savepoint)
        c.rawExecuteKept(statements.release, true);
}
