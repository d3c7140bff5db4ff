#pragma once
// Pieces shared by the connection and the recordset; not for callers outside the layer.
#include "Connection.h"

#include <QByteArrayView>
#include <QRandomGenerator>
#include <QThread>
#include <sqlite3.h>
#include <string>
#include <vector>

// While another program keeps the write lock busy, a write is tried again this many times: each
// try already waits the connection's busy time, and between tries the wait grows, by a random
// part, so programs refused together do not come back together.
inline constexpr int BusyRetries = 10;
inline void BusyBackOff(int attempt)
{
    const int base = qMin(25 * attempt * attempt, 1000);
    QThread::msleep(static_cast<unsigned long>(base / 2 + QRandomGenerator::global()->bounded(base)));
}
inline bool RefusedAsBusy(const Connection& connection)
{
    return (connection.lastErrorCode() & 0xff) == SQLITE_BUSY;
}

// The texts of a statement's parameters as UTF-8, bound where they lie. A cached statement keeps
// its own, so one run for every row encodes into the room it had instead of allocating for each
// text.
struct BoundTexts {
    std::string bytes;
    std::vector<uint32_t> ends; // where each text ends in bytes, in the order of the text values

    QByteArrayView text(size_t i) const
    {
        const uint32_t start = i > 0 ? ends[i - 1] : 0;
        return QByteArrayView(bytes.data() + start, ends[i] - start);
    }
};

// One use of a prepared statement: prepared (from the connection's cache) and bound on
// construction, handed back on destruction.
class StatementUse {
public:
    StatementUse(Connection& connection, const QString& sql, const DbParams& params);
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    // SQLITE_ROW, SQLITE_DONE, or an error code with the connection's error text set.
    int step();
    // The texts bound, as UTF-8, in the order of the text values among the parameters.
    const BoundTexts& boundTexts() const { return *m_texts; }

private:
    Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    BoundTexts* m_texts = &m_ownTexts; // the bound texts, kept until the statement is handed back
    BoundTexts m_ownTexts;             // for a statement the cache does not keep
};

// The kind a declared column type stands for, and the size of a VARCHAR(n).
FieldKind kindOfDeclaredType(const char* declared, int* size);
// A column of the current row read as the field's kind would hold it.
DbValue readColumn(sqlite3_stmt* stmt, int column, FieldKind kind);
