#include "MortgageWizard.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "MortgageDates.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "RowSave.h"
#include "Transaction.h"
#include "clsMortgage.h"
#include "mMortgage.h"

namespace {
const QString kAddedBy = QStringLiteral("Added by Mortgage Wizard");

bool failWith(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString refused(const Recordset& rs)
{
    return QStringLiteral("the database refused the change (%1)")
        .arg(rs.lastError().isEmpty() ? db_LastError() : rs.lastError());
}

bool setAll(Recordset& rs, std::initializer_list<std::pair<const char*, DbValue>> fields)
{
    for (const auto& [name, value] : fields)
        if (!rs.setField(QString::fromLatin1(name), value))
            return false;
    return true;
}

bool createLender(const QString& company, int& id, QString* why)
{
    RowForSave row = db_OpenRowForSave(QStringLiteral("Account"), QStringLiteral("IdAccount"), 0, MissingRow::NewId);
    if (!row.rs)
        return failWith(why, row.reason());
    Recordset& rs = *row.rs;
    const QString empty;
    const bool written =
        setAll(rs, {{"Hide", false}, {"Selected", false}, {"TaxIDFed", empty}, {"TaxIDState", empty},
                    {"ShowAsIndividual", false}, {"ShowAs", company}, {"Company", company}, {"LastName", empty},
                    {"FirstName", empty}, {"Initial", empty}, {"Address1", empty}, {"Address2", empty},
                    {"City", empty}, {"State", empty}, {"Zip", empty}, {"Phone", empty}, {"Mobile", empty},
                    {"FAX", empty}, {"Email", empty}, {"Web", empty}, {"AccountType", "Mortgagee"},
                    {"AccountNumber", empty}, {"Balance", Currency()}, {"Notes", kAddedBy}});
    if (!written || (db_FixNulls(rs), !rs.Update())) {
        const QString reason = refused(rs);
        rs.CancelUpdate();
        return failWith(why, reason);
    }
    id = row.id;
    return true;
}
} // namespace

bool CreateWizardMortgage(const WizardLoan& loan, WizardResult& result, QString* why)
{
    result = WizardResult();
    // The schedule first: a loan that cannot be amortised writes nothing.
    clsMortgage m;
    const QString firstDue = loan.firstDue.toString(QStringLiteral("MM/dd/yyyy"));
    if (!m.CreateMtg(firstDue, loan.origPV, loan.origTerm, loan.origRate, loan.payment, loan.intOnly, loan.arm))
        return failWith(why, m.lastError());
    const int p = loan.nextDue.isValid() ? MortgageDates::monthsBetween(loan.firstDue, loan.nextDue) + 1 : 1;
    if (p > 1) {
        if (loan.currentRate != loan.origRate) {
            m.SetRate(p, loan.currentRate);
            if (!m.ReCalc())
                return failWith(why, m.lastError());
        }
        const double d = m.GetPV(p) - loan.currentPV;
        if (d > 0) {
            m.SetXPri(p - 1, d);
            if (!m.ReCalc())
                return failWith(why, m.lastError());
        }
        // A running loan is owed from its next due date on: the instalments before it were paid.
        m.setCurrentPeriod(p);
    }

    Transaction tx;
    int lenderId = loan.lenderId > 0 ? loan.lenderId : 0;
    QString description = loan.loanNumber;
    if (loan.newLender) {
        if (!createLender(loan.lenderName, lenderId, why))
            return false;
        description = loan.lenderName + QLatin1Char(' ') + loan.loanNumber;
    } else if (lenderId > 0) {
        description = loan.lenderName + QLatin1Char(' ') + loan.loanNumber;
    }
    RowForSave row = db_OpenRowForSave(QStringLiteral("Mortgage"), QStringLiteral("IdMortgage"), 0, MissingRow::NewId);
    if (!row.rs)
        return failWith(why, row.reason());
    Recordset& rs = *row.rs;
    const QString empty;
    bool written = setAll(rs, {{"Hide", false}, {"Selected", false}}) && m.SaveRS(rs) &&
                   setAll(rs, {{"Description", description.left(50)},
                               {"DateUpdated", Clock::today().toString(QStringLiteral("MM/dd/yyyy"))},
                               {"IdMortgagor", 0},
                               {"IdMortgagee", lenderId},
                               {"IdEscrow", 0},
                               {"AccountNumber", loan.loanNumber},
                               {"IdLastPmt", 0},
                               {"EscrowAmount", Currency()},
                               {"PMI", Currency()},
                               {"LateFee", Currency()},
                               {"LastInsurance", Currency()},
                               {"LastTaxes", Currency()},
                               {"LastEscrowReview", empty},
                               {"NextEscrowReview", empty},
                               {"EscrowReviewInterval", 1},
                               {"EscrowReviewPeriods", 12},
                               {"EscrowBuffer", Currency()},
                               {"IdBuilding", 0},
                               {"Assumable", false},
                               {"graceperiod", 15},
                               {"CurrentPeriod", m.CurrentPeriod()},
                               {"CurrentPPmt", Currency()},
                               {"CurrentIPmt", Currency()},
                               {"Notes", kAddedBy}});
    if (!written || (db_FixNulls(rs), !rs.Update())) {
        const QString reason = m.lastError().isEmpty() ? refused(rs) : m.lastError();
        rs.CancelUpdate();
        return failWith(why, reason);
    }
    // What has fallen due from the next due date on is posted, and the status set.
    RecordsetPtr posted = db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {row.id});
    if (!posted || posted->IsEOF())
        return failWith(why, db_LastError());
    if (!PostMortgageCharges(*posted, false, true, why))
        return false;
    if (loan.newLender)
        BroadcastNotifyUpdate(dbType::Account, 1, 0);
    BroadcastNotifyUpdate(dbType::Mortgage, 1, 0);
    if (!tx.commit())
        return failWith(why, db_LastError());
    result.IdMortgage = row.id;
    result.IdAccount = loan.newLender ? lenderId : 0;
    return true;
}
