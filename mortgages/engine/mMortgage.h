#pragma once
// Daily mortgage posting: walks each loan day by day from its last update and writes what falls
// due (principal and interest, escrow, mortgage insurance, late fee) into its charge ledger,
// MortgageLog, then sets the loan's Status and PmtStatus again.
#include "Currency.h"
#include "SkippedRecords.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class Recordset;

// MortgageLog.Flags
enum MortgageLogFlag {
    MtgLogBase = 1,      // principal and interest instalment
    MtgLogPayment = 2,   // payment line
    MtgLogInsurance = 5, // mortgage insurance
    MtgLogLateFee = 7,   // late fee
    MtgLogEscrow = 8,    // escrow
};

// Writes one ledger row: rewrites the row IdMortgageLog names, or appends a new row with a new
// id when it is 0 or names no row (IdMortgageLog then holds the new id). Total is the sum of the
// four amounts. False, with the reason in *why and IdMortgageLog as it was, when the database
// refused the row.
bool SaveMortgageLog(int IdMortgage, int IdTransaction, int Period, const QDate& DatePosted,
                     const QString& Category, Currency Principal, Currency PayDown, Currency Interest,
                     Currency Other, const QString& Description, int Flags, int& IdMortgageLog,
                     QString* why = nullptr);

// Brings the current row of rs (an updatable recordset on Mortgage) up to date and updates it.
// The run is one transaction: a loan whose terms cannot be amortised, or a database failure,
// leaves the ledger and the row as they were, and gives False with the reason in *why.
bool PostMortgageCharges(Recordset& rs, bool RollForward, bool Reprocess, QString* why = nullptr);
// The same on the loan with that id; an id of 0 or one that names no loan does nothing (True).
bool PostMortgageChargesById(int IdMortgage, bool RollForward, bool Reprocess, QString* why = nullptr);
// Sets Status and PmtStatus of the current row in its buffer, without updating it.
void SetMortgageStatus(Recordset& rs);

// The mortgage loop of the daily catch-up: posts every loan, each in its own transaction, and
// goes on past a loan that fails. betweenLoans runs after each loan (the caller yields to the
// event loop there). Returns the loans skipped (id and description) and why.
SkippedRecords PostAllMortgageCharges(const std::function<void()>& betweenLoans = {});
// The one message that tells the user which loans were skipped; "" when none was.
QString SkippedMortgagesMessage(const SkippedRecords& skipped);
