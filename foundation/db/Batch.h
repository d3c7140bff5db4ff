#pragma once
// A batch of records written in few transactions (the daily catch-up, an import): a commit per
// record costs fsyncs that dwarf the rows written. The batch keeps one transaction open over many
// records and commits it once it has run a quarter of a second, so other programs never wait
// long for the lock. Each record still runs in its own Transaction guard, which inside the batch
// is a savepoint: a failing record rolls back alone. Ids come from blocks (db_NextId), and the
// notices of a commit are sent after it, equal ones folded (NoticeBatch).
//
//   Batch batch;
//   for (each record) {
//       batch.beginRecord();
//       if (!postRecord(...)) skipped.append(...);  // its own Transaction rolls it back alone
//       if (!batch.endRecord()) skipped.append({0, QString(), batch.lastError()});
//   }
//   if (!batch.commit()) ...                         // the destructor commits as well
//
// A yield between records commits first (db_BatchMayYield): no transaction stays open while
// events run.
#include <QElapsedTimer>
#include <QString>
#include <memory>

class Connection;
class Transaction;

class Batch {
public:
    Batch(); // on DbConnection()
    explicit Batch(Connection& connection);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Before each record: opens the batch's transaction when none is open. When it cannot begin
    // (another program holds the lock past the busy time) the records run on their own.
    void beginRecord();
    // After each record: commits once the open transaction has run a quarter of a second.
    // False when the commit failed: the records since the last commit were rolled back.
    bool endRecord();
    bool commit();
    bool isOpen() const { return m_tx != nullptr; }
    bool isDue() const; // open for a quarter of a second or more
    QString lastError() const { return m_error; }

    static constexpr int CommitMilliseconds = 250;
    static constexpr int IdBlockSize = 256;

private:
    Connection& m_connection;
    std::unique_ptr<Transaction> m_tx;
    QElapsedTimer m_open;
    int m_outerBlockSize = 0;
    Batch* m_outer = nullptr;
    QString m_error;
};

// For a yield between records: commits the innermost open batch on DbConnection() when it is
// due, and says whether the caller may yield now (True too when no batch is open).
bool db_BatchMayYield();
