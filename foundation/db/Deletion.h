#pragma once
// Deleting a record: the question, the record-level dependants, and the removal cascade that
// deletes or detaches every row that refers to it. Each deletion runs in one Transaction: it
// happens whole or, after any failure, not at all (a message then says why). Every question is
// asked before the transaction begins, and the change notices go out after it commits.
//
//   bool confirm = true;
//   if (db_DeleteRecord(dbType::Lease, id, confirm, false)) ...
//
// Record-level dependants removed first: an account's owner and manager links, the leases of a
// tenant or unit, the units of a building with their leases, and the building whose last unit
// goes. The cascade then removes the record itself with the rows that exist only for it, clears
// the references other rows hold to it, and its linked-file rows.
#include <QString>

#include <functional>
#include <vector>

// The answer about the rent (or mortgage) log lines of a payment transaction: Remove deletes them
// with it; Keep deletes its payment line and the lines of leases (mortgages) that are gone, and
// marks the others unpaid again. Ask asks, before anything is changed.
enum class LogLinesAnswer { Ask, Remove, Keep };

// Asks "Delete selected ...?" (or, for accounts, tenants, units and buildings, a question that
// lists what is linked) when Confirm is set; Confirm is cleared first when the ConfirmDelete
// preference is off. No, and a type without a question while Confirm is set, delete nothing.
// With Quiet no notice is sent for the record or its dependants (a removed lease's unit and
// tenant status changes still send theirs). True when the record was deleted.
bool db_DeleteRecord(int dbType, int Id, bool& Confirm, bool Quiet,
                     LogLinesAnswer logLines = LogLinesAnswer::Ask);
bool db_DeleteRecord(int dbType, int Id, bool&& Confirm, bool Quiet,
                     LogLinesAnswer logLines = LogLinesAnswer::Ask);

// The removal cascade of one record alone (no question but the one about log lines). True when
// it ran to its end; False, with nothing changed, after a failure.
bool db_DeleteCascade(int dbType, int Id, bool Quiet, LogLinesAnswer logLines = LogLinesAnswer::Ask);

// Asks about the log lines of a payment transaction (rent, subsidy and deposit payments and
// mortgage payments) for callers that delete several rows in one transaction of their own and
// must ask before it begins. Keep for a transaction whose class has no lines to ask about.
LogLinesAnswer AskLogLinesQuestion(int idTransaction);

// One log line a deleted payment transaction had paid, as it stood before the deletion removed
// or released it.
struct PaidLogLine {
    int IdLine = 0;
    int IdOwner = 0; // the lease of a rent line, the mortgage of a mortgage line
    int Class = 0;   // a rent line's class; 0 for a mortgage line
    int Period = 0;  // a mortgage line's period; 0 for a rent line
    int Flags = 0;
    QString DatePosted;
};

// A payment transaction the removal cascade has just deleted, its log lines removed or released.
struct DeletedPayment {
    int IdTransaction = 0;
    int TransClass = 0;
    LogLinesAnswer Answer = LogLinesAnswer::Keep;
    std::vector<int> Owners;        // the transaction's own lease (mortgage) and those of its lines
    std::vector<PaidLogLine> Lines; // the lines it paid; its own payment line is not among them
};

// Restores what a payment had moved on its owners' records (due dates, stored balances). The
// cascade calls the one installed for the log's record type (dbType::RentLog, dbType::MortgageLog)
// inside its transaction, after the transaction row is gone; False, with why, rolls the whole
// deletion back. The subsystem that keeps those records installs it; returns the previous one.
using PaymentDeletionHook = std::function<bool(const DeletedPayment& payment, QString* why)>;
PaymentDeletionHook SetPaymentDeletionHook(int logType, PaymentDeletionHook hook);
