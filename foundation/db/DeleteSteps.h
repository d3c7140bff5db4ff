#pragma once
// Steps shared by the deletion routine and the removal cascade. Every step throws DeleteFailed
// when a statement fails, so the caller's one transaction rolls back whole.
#include "DbValue.h"
#include "Deletion.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace deletion {

struct DeleteFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void run(const QString& sql, const DbParams& params);
// The first column of every row as ids.
std::vector<int> ids(const QString& sql, const DbParams& params);
// The first column of the first row as a number; 0 when there is no row or it is Null.
int number(const QString& sql, const DbParams& params);

// The removal cascade of one record, inside the caller's transaction. answer is Remove or Keep.
void cascade(int dbType, int id, bool quiet, LogLinesAnswer answer);

// The question about the log lines of a transaction of that class; empty when there is none.
QString logLinesQuestion(int transClass);

// Runs work in one Transaction; on failure rolls back, shows why and returns False.
template <typename Work> bool inOneTransaction(Work&& work);
bool reportFailure(const QString& reason);

} // namespace deletion

#include "Transaction.h"

template <typename Work> bool deletion::inOneTransaction(Work&& work)
{
    try {
        Transaction tx;
        work();
        if (!tx.commit())
            throw DeleteFailed("the changes could not be saved");
        return true;
    } catch (const DeleteFailed& e) {
        return reportFailure(QString::fromUtf8(e.what()));
    }
}
