#pragma once
// Daily mortgage posting: walks each loan day by day from its last update and writes what falls
// due (principal and interest, escrow, mortgage insurance, late fee) into its charge ledger,
// MortgageLog, then sets the loan's Status and PmtStatus again.
#include "Currency.h"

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
// four amounts. Returns the row's id; 0 when the database refused the row.
int SaveMortgageLog(int IdMortgage, int IdTransaction, int Period, const QDate& DatePosted,
                    const QString& Category, Currency Principal, Currency PayDown, Currency Interest,
                    Currency Other, const QString& Description, int Flags, int& IdMortgageLog);

// What became of one posting run.
struct MortgagePostResult {
    bool ok = true; // false: nothing was written, the row is as it was
    QString reason; // why, when not ok
    int rowsPosted = 0;
};

// Brings the current row of rs (an updatable recordset on Mortgage) up to date and updates it.
// The run is one transaction: a loan whose terms cannot be amortised, or a database failure,
// leaves the ledger and the row as they were.
MortgagePostResult PostMortgageCharges(Recordset& rs, bool RollForward, bool Reprocess);
// The same on the loan with that id; an id of 0 or one that names no loan does nothing.
MortgagePostResult PostMortgageChargesById(int IdMortgage, bool RollForward, bool Reprocess);
// Sets Status and PmtStatus of the current row in its buffer, without updating it.
void SetMortgageStatus(Recordset& rs);

// A loan the daily catch-up could not bring up to date.
struct SkippedMortgage {
    int IdMortgage = 0;
    QString Description;
    QString Reason;
};

// The mortgage loop of the daily catch-up: posts every loan, each in its own transaction, and
// goes on past a loan that fails. betweenLoans runs after each loan (the caller yields to the
// event loop there). Returns the loans skipped and why.
QVector<SkippedMortgage> PostAllMortgageCharges(const std::function<void()>& betweenLoans = {});
// The one message that tells the user which loans were skipped; "" when none was.
QString SkippedMortgagesMessage(const QVector<SkippedMortgage>& skipped);
