#include "Batch.h"

#include "Broadcast.h"
#include "Connection.h"
#include "Database.h"
#include "Transaction.h"

namespace {
Batch* g_current = nullptr; // the innermost batch on the program's connection
} // namespace

Batch::Batch() : Batch(DbConnection()) {}

Batch::Batch(Connection& connection) : m_connection(connection)
{
    if (&connection == &DbConnection()) {
        m_outer = g_current;
        g_current = this;
    }
}

Batch::~Batch()
{
    commit();
    if (g_current == this)
        g_current = m_outer;
}

void Batch::beginRecord()
{
    if (m_tx)
        return;
    m_tx = std::make_unique<Transaction>(m_connection);
    if (!m_tx->isBegun()) {
        m_tx.reset(); // rolled back: each record takes its own transaction
        return;
    }
    m_open.start();
    m_outerBlockSize = m_connection.idBlock().size;
    m_connection.idBlock().size = IdBlockSize;
}

bool Batch::isDue() const
{
    return m_tx && m_open.elapsed() >= CommitMilliseconds;
}

bool Batch::endRecord()
{
    return !isDue() || commit();
}

bool Batch::commit()
{
    if (!m_tx)
        return true;
    bool committed = false;
    {
        // Sent when this block ends, after the commit; a rollback queues none.
        const NoticeBatch notices;
        committed = m_tx->commit();
        m_connection.idBlock().size = m_outerBlockSize;
        if (!committed)
            m_error = QStringLiteral("the changes since the last commit could not be saved (%1)")
                          .arg(m_connection.lastError());
        m_tx.reset();
    }
    return committed;
}

bool db_BatchMayYield()
{
    if (!g_current || !g_current->isOpen())
        return true;
    if (!g_current->isDue())
        return false;
    g_current->commit();
    return true;
}
