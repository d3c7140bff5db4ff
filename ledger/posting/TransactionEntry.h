#pragma once
// The save of a transaction as the transaction screen makes it: the row with its automatic
// mileage entry, the triggered automatic events of a new row, and the rent log line of a deposit
// charge or refund, all in one database transaction. It stands on the ledger and the lease
// engines, so it has a library of its own.
#include "SkippedRecords.h"
#include "TransactionRecord.h"

#include <QString>

struct MileageRow;

// The vehicle's highest end reading among its rows other than exceptIdMileage (0: every row); 0
// for an empty name or a vehicle without readings.
float GetLastOdometer(const QString& Vehicle, int exceptIdMileage);

// Writes the trip of the transaction to its building and back into the row's mileage entry
// (row.IdMileage, or a new one that row.IdMileage then names): the default vehicle, its reading
// before this entry's own trip as the start, twice the building's distance as the miles. False
// with the reason when the database refuses it.
bool SaveMileageEntry(TransactionRow& row, QString* why = nullptr);

// The rent log line that records this deposit charge or refund; 0 when it has none.
int FindLinkedRentLog(int IdTransaction);

struct TransactionSaveResult {
    bool ok = false;
    QString why;              // why nothing was saved
    SkippedRecords failedEvents; // triggered events that could not run (the save went on)
};

// Stores row (IdTransaction 0: a new row, whose id row then holds). With withMileage the
// mileage entry is written, else an entry the row had is deleted. Only a new row fires the
// triggered events of its two parties under its category, before the row is stored. A deposit
// charge or refund (class 3, flags 3 or 4) keeps its one rent log line equal to the row: written
// for a non-zero amount, removed for an amount of 0. All of it or nothing is stored; the notices
// (10, 1, 0) and, for a removed line, (30, 2, 0) go out after the commit.
TransactionSaveResult SaveTransactionEntry(TransactionRow& row, bool withMileage);
