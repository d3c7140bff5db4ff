#pragma once
// Everything one user command changes runs inside one Transaction, so a failure leaves the
// database as it was. Guards nest: the outermost begins and commits the transaction, inner ones
// are savepoints. A guard that goes out of scope without commit() rolls back.
//
//   Transaction tx;                       // on DbConnection()
//   if (!db_Execute(...) || !rs->Update())
//       return false;                     // rolled back here
//   db_AfterCommit([] { BroadcastNotifyUpdate(29, 1, 0); });
//   return tx.commit();                   // the notice is sent after the outermost commit
//
// Work queued with db_AfterCommit while a guard is open runs after the outermost commit, in the
// order queued, and is dropped when the guard (or an enclosing one) rolls back. Ask questions
// before the guard begins; nothing inside it may yield to the event loop.
class Connection;

class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(); // on DbConnection()
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; } // began and not yet committed or rolled back
    bool isBegun() const;                      // active, and the database took its BEGIN or SAVEPOINT
    bool commit();                             // false (and rolled back) when it fails
    void rollback();

private:
    Connection& m_connection;
    int m_level = -1;
    bool m_active = false;
    bool m_savepoint = false; // inner guards, and a guard opened inside a transaction begun by hand
};
