#pragma once
// The posting engine: brings a lease up to date by walking the calendar one day at a time from
// the day after its DateUpdated, settling its state for each day and writing into its rent log
// the rent, subsidy, discount and late fees that fall due that day; then it records how far it
// got, recomputes the balances and the rent grade and updates the row. Every run starts where
// the last one stopped, so a lease is posted once per day however often the engine runs.
#include "SkippedRecords.h"

#include <QString>

class Recordset;

// Runs the engine on the Lease row rs stands on (all its fields, updatable). RollForward walks
// to the stored next due date instead of today and grants the early-payment discount; Reprocess
// starts again one month before the next due date, posting those charges a second time.
// The run is one transaction. A lease whose dates the run needs are empty or no dates, or whose
// span of days is too long to walk, and a run the database refuses, leave the lease, its rent
// log and the row in rs as they were and give False with the reason.
bool PostLeaseCharges(Recordset& rs, bool RollForward, bool Reprocess, QString* why = nullptr);

// The same for the lease with this id; an id of 0 or one no lease has does nothing (True).
bool PostLeaseChargesById(int IdLease, bool RollForward, bool Reprocess, QString* why = nullptr);

// The lease part of the daily catch-up: runs the engine on every lease, whatever its state, in
// the database's order, without options. A lease the engine cannot bring up to date is left as
// it was and the run goes on; the result lists those leases (no label) with the reasons. A call made while
// a catch-up is already running returns at once with nothing.
SkippedRecords PostAllLeaseCharges();

// One message naming every skipped lease (tenant and unit where they are known) and why; empty
// when the list is.
QString SkippedLeasesMessage(const SkippedRecords& skipped);
// Shows that message once through the prompt hook; nothing when the list is empty.
void ReportSkippedLeases(const SkippedRecords& skipped);
