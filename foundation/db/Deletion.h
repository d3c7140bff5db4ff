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
