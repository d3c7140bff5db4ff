#pragma once
// One payment of a mortgage: the ledger transaction of class 5 from the paying account to the
// lender, the payment line in the loan's charge ledger, the paid charges linked to it, the loan
// brought in line with the instalments now paid (LoanProgress.h) and the later instalments' split
// refreshed. The payment screen fills a MortgagePayment from its controls and submits it; the
// whole payment is one database transaction, so a failure part-way leaves every row as it was.
#include "Currency.h"
#include "SkippedRecords.h"

#include <QDate>
#include <QString>
#include <QVector>

// The in-memory copy of one MortgageLog row, as the payment screen and the charge editor hold it.
struct ChargeLine {
    int IdMortgageLog = 0;
    int IdMortgage = 0;
    int IdTransaction = 0;
    int Period = 0;
    QString DatePosted; // 10 characters
    QString Category;   // at most 20
    Currency Principal;
    double PayDown = 0;
    Currency Interest;
    Currency Other;
    Currency Total;
    QString Description; // at most 50
    bool Selected = false;
    int Flags = 0;
};

class Recordset;

// The current MortgageLog row of rs as a ChargeLine (not ticked).
ChargeLine ChargeFromRow(const Recordset& rs);

// Fixed-width text of a ChargeLine field: cut to size, and for the date blank-padded.
QString ChargeText(const QString& text, int size, bool pad = false);

struct MortgagePayment {
    int IdTransaction = 0; // 0: a new payment; set to the new transaction's id by a submit
    int IdMortgage = 0;
    bool UpdateMortgage = false; // run the posting for the loan afterwards
    QDate Effective;
    int FromId = 0;
    QString FromDesc;
    int ToId = 0;
    QString ToDesc;
    QString CheckNum;
    QString Category = QStringLiteral("Mortgage Payment"); // the payment type's text
    QString Description = QStringLiteral("Mortgage Payment");
    QVector<ChargeLine> Charges; // in load order
    int IdPaymentLine = 0;       // the payment line of an existing payment, 0 when none was loaded
    int MinBasePeriod = 0;       // the lowest base period loaded since the screen was set up

    // The sum of Total over the ticked charges that are not payment lines.
    Currency Amount() const;
};

// Fills Charges: for a new payment every unpaid charge of the loan, ticked; for an existing one
// the charges it paid, ticked, and with showPending the unpaid ones too, unticked; ordered by date
// posted. The payment line (Flags 2) is not listed: its id goes to IdPaymentLine. MinBasePeriod
// falls to the lowest base period loaded. False when the query failed (Charges then stay).
bool LoadPaymentCharges(MortgagePayment& payment, bool showPending);

// What the payment screen tells the user when a tick would break the order of base instalments
// (they are paid oldest first, in load order); empty when the tick of charge i may change.
QString ChargeTickRefusal(const QVector<ChargeLine>& charges, int i, bool ticking);

// Writes the payment. False, with the reason in *why and nothing changed, when the database
// refused a write, the transaction of an existing payment is gone or the loan cannot be
// amortised. The triggered automatic events of a new payment run inside it; those whose firing
// failed are listed in *failedEvents. Change notices go out after the commit: (10, 1, 0),
// (23, 1, 0), (3, 3, IdMortgage).
bool SubmitPayment(MortgagePayment& payment, QString* why = nullptr, SkippedRecords* failedEvents = nullptr);

// Deletes several charges at once, asking nothing: all of them or, after a failure, none, with
// the reason in *why. One notice (23, 2, 0) follows the commit.
bool DeleteMortgageCharges(const QVector<int>& IdMortgageLogs, QString* why = nullptr);
