#include "WriteWatch.h"

#include "Connection.h"

#include <algorithm>
#include <cstring>
// The hook before each row change: unlike the one after, SQLite also calls it for a DELETE
// without WHERE (it then deletes row by row instead of emptying the table at once) and for the
// rows a REPLACE removes. Debian's library is built with it.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

struct RowWriteHub {
    static std::vector<RowWriteListener*>& listeners()
    {
        static std::vector<RowWriteListener*> list;
        return list;
    }
    static void beforeChange(void* handle, sqlite3*, int operation, const char*, const char* table,
                             sqlite3_int64 oldRowid, sqlite3_int64 newRowid)
    {
        if (operation == SQLITE_DELETE) {
            dispatch(handle, SQLITE_DELETE, table, oldRowid);
            return;
        }
        if (operation == SQLITE_UPDATE && oldRowid != newRowid)
            dispatch(handle, SQLITE_DELETE, table, oldRowid);
        dispatch(handle, operation, table, newRowid);
    }
    static void dispatch(void* handle, int operation, const char* table, sqlite3_int64 rowid)
    {
        // A listener may end while another is told (a copy is walked, the gone ones skipped).
        const std::vector<RowWriteListener*> snapshot = listeners();
        for (RowWriteListener* listener : snapshot) {
            const auto& list = listeners();
            if (std::find(list.begin(), list.end(), listener) != list.end() && listener->m_handle == handle &&
                listener->isLive() && listener->m_callback)
                listener->m_callback(operation, table, rowid);
        }
    }
};

RowWriteListener::RowWriteListener(Connection& connection, Callback callback)
    : m_connection(connection), m_handle(connection.handle()), m_generation(connection.generation()),
      m_callback(std::move(callback))
{
    RowWriteHub::listeners().push_back(this);
    // Set again for each listener: a connection opened anew starts without it.
    if (m_handle)
        sqlite3_preupdate_hook(m_handle, RowWriteHub::beforeChange, m_handle);
}

RowWriteListener::~RowWriteListener()
{
    auto& list = RowWriteHub::listeners();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const bool others = std::any_of(list.begin(), list.end(), [this](const RowWriteListener* l) {
        return l->m_handle == m_handle && l->isLive();
    });
    // A handle closed meanwhile is gone, and one opened since never had this listener.
    if (m_handle && isLive() && !others)
        sqlite3_preupdate_hook(m_handle, nullptr, nullptr);
}

bool RowWriteListener::isLive() const
{
    return m_connection.handle() == m_handle && m_connection.generation() == m_generation;
}

RowWriteWatch::RowWriteWatch(Connection& connection, QStringList tables, int limit)
    : m_connection(connection), m_limit(limit)
{
    for (const QString& table : tables)
        m_tables.push_back(table.toUtf8());
    Restart();
}

void RowWriteWatch::Restart()
{
    m_listener.reset();
    m_rowids.clear();
    m_overflow = false;
    m_generation = m_connection.generation();
    m_listener = std::make_unique<RowWriteListener>(
        m_connection, [this](int, const char* table, int64_t rowid) { noteWrite(table, rowid); });
}

void RowWriteWatch::noteWrite(const char* table, int64_t rowid)
{
    if (m_overflow)
        return;
    for (const QByteArray& name : m_tables) {
        if (qstricmp(name.constData(), table) == 0) {
            m_rowids.push_back(rowid);
            break;
        }
    }
    if (m_rowids.size() > 2 * size_t(m_limit)) {
        // The same rows written again count once.
        std::sort(m_rowids.begin(), m_rowids.end());
        m_rowids.erase(std::unique(m_rowids.begin(), m_rowids.end()), m_rowids.end());
        m_overflow = m_rowids.size() > size_t(m_limit);
    }
}

bool RowWriteWatch::IsComplete() const
{
    return !m_overflow && m_connection.isOpen() && m_connection.generation() == m_generation &&
           (m_rowids.size() <= size_t(m_limit) || Rowids().size() <= size_t(m_limit));
}

std::vector<int64_t> RowWriteWatch::Rowids() const
{
    std::vector<int64_t> rowids = m_rowids;
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
    return rowids;
}
