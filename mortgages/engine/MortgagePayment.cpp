#include "MortgagePayment.h"

#include "AutoEvents.h"
#include "Broadcast.h"
#include "Database.h"
#include "Deletion.h"
#include "LoanProgress.h"
#include "Recordset.h"
#include "RecordTypes.h"
#include "RowSave.h"
#include "Transaction.h"
#include "clsMortgage.h"
#include "mMortgage.h"

namespace {
bool failWith(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

QString refused(const Recordset* rs)
{
    const QString error = rs && !rs->lastError().isEmpty() ? rs->lastError() : db_LastError();
    return QStringLiteral("the database refused the change (%1)").arg(error);
}

bool isBase(const ChargeLine& c)
{
    return c.Flags == MtgLogBase;
}

// Writes the transaction row of the payment; a new one takes its id from the common counter.
bool writeTransaction(MortgagePayment& p, int idBuilding, QString* why)
{
    const bool isNew = p.IdTransaction == 0;
    RowForSave row = db_OpenRowForSave(QStringLiteral("Transactions"), QStringLiteral("IdTransaction"),
                                       p.IdTransaction, MissingRow::KeepId);
    if (!row.rs)
        return failWith(why, row.reason());
    if (!isNew && row.added) {
        row.rs->CancelUpdate();
        return failWith(why, QStringLiteral("the payment's transaction %1 no longer exists").arg(p.IdTransaction));
    }
    Recordset& rs = *row.rs;
    const Currency amount = p.Amount();
    const struct {
        const char* name;
        DbValue value;
    } fields[] = {
        {"DateEffective", p.Effective.toString(QStringLiteral("MM/dd/yyyy"))},
        {"DebitType", 1},
        {"DebitId", p.FromId},
        {"DebitDesc", p.FromDesc},
        {"CheckNum", p.CheckNum},
        {"DebitPrevBal", Currency()},
        {"DebitNewBal", Currency()},
        {"CreditType", 1},
        {"CreditId", p.ToId},
        {"CreditDesc", p.ToDesc},
        {"CreditPrevBal", Currency()},
        {"CreditNewBal", Currency()},
        {"Amount", amount},
        {"TaxCategory", p.Category},
        {"IEN", 1},
        {"Description", p.Description},
        {"Flags", 0},
        {"Class", 5},
        {"Reconciled", false},
        {"IdMortgage", p.IdMortgage},
        {"IdTenant", 0},
        {"IdBuilding", idBuilding},
        {"IdUnit", 0},
        {"IdLease", 0},
        {"IdWorkOrder", 0},
        {"IdLedger", 0},
        {"IdMileage", 0},
    };
    bool written = true;
    if (isNew)
        written = rs.setField(QStringLiteral("CreditExported"), false) &&
                  rs.setField(QStringLiteral("DebitExported"), false);
    for (const auto& f : fields)
        written = written && rs.setField(QString::fromLatin1(f.name), f.value);
    if (!written || !rs.Update()) {
        const QString reason = refused(&rs);
        rs.CancelUpdate();
        return failWith(why, reason);
    }
    p.IdTransaction = row.id;
    return true;
}

// The payment line of an existing payment follows the new total; one that was not loaded is not
// written.
bool rewritePaymentLine(const MortgagePayment& p, QString* why)
{
    if (p.IdPaymentLine == 0)
        return true;
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM MortgageLog WHERE IdMortgageLog = ?"),
                                       {p.IdPaymentLine});
    if (!rs)
        return failWith(why, refused(nullptr));
    if (rs->IsEOF())
        return true;
    const Currency amount = p.Amount();
    const bool written = rs->setField(QStringLiteral("DatePosted"), p.Effective) &&
                         rs->setField(QStringLiteral("Period"), 0) &&
                         rs->setField(QStringLiteral("Category"), p.Category) &&
                         rs->setField(QStringLiteral("Other"), -amount) &&
                         rs->setField(QStringLiteral("Total"), -amount) &&
                         rs->setField(QStringLiteral("Description"), p.Description.trimmed()) &&
                         rs->setField(QStringLiteral("Flags"), MtgLogPayment);
    if (!written || !rs->Update()) {
        const QString reason = refused(rs.get());
        rs->CancelUpdate();
        return failWith(why, reason);
    }
    return true;
}

// Principal and interest of the base instalments from MinBasePeriod on, from the schedule as it
// stands now. A charge's Total is always the sum of its parts, so it follows the new split; an
// instalment past the end of a schedule that extra principal has shortened owes nothing, its
// pay-down included.
bool refreshLaterBaseRows(const MortgagePayment& p, QString* why)
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM MortgageLog WHERE (IdMortgage = ?) AND "
                                                      "(Period >= ?) AND (Flags = ?) ORDER BY Period"),
                                       {p.IdMortgage, p.MinBasePeriod, int(MtgLogBase)});
    if (!rs)
        return failWith(why, refused(nullptr));
    if (rs->IsEOF())
        return true;
    clsMortgage m;
    if (!m.LoadMtg(p.IdMortgage) || !m.ReCalc())
        return failWith(why, m.lastError());
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int period = rs->field(QStringLiteral("Period")).toInt();
        const Currency principal = m.GetPPMT(period);
        const Currency interest = m.GetIPMT(period);
        const Currency payDown =
            period > m.Periods() ? Currency() : rs->field(QStringLiteral("PayDown")).toCurrency();
        const Currency total = principal + payDown + interest + rs->field(QStringLiteral("Other")).toCurrency();
        if (!rs->setField(QStringLiteral("Principal"), principal) ||
            !rs->setField(QStringLiteral("PayDown"), payDown) ||
            !rs->setField(QStringLiteral("Interest"), interest) || !rs->setField(QStringLiteral("Total"), total) ||
            !rs->Update()) {
            const QString reason = refused(rs.get());
            rs->CancelUpdate();
            return failWith(why, reason);
        }
    }
    return true;
}
} // namespace

ChargeLine ChargeFromRow(const Recordset& rs)
{
    ChargeLine c;
    c.IdMortgageLog = rs.field(QStringLiteral("IdMortgageLog")).toInt();
    c.IdMortgage = rs.field(QStringLiteral("IdMortgage")).toInt();
    c.IdTransaction = rs.field(QStringLiteral("IdTransaction")).toInt();
    c.Period = rs.field(QStringLiteral("Period")).toInt();
    c.DatePosted = ChargeText(rs.field(QStringLiteral("DatePosted")).toString(), 10, true);
    c.Category = ChargeText(rs.field(QStringLiteral("Category")).toString(), 20);
    c.Principal = rs.field(QStringLiteral("Principal")).toCurrency();
    c.PayDown = rs.field(QStringLiteral("PayDown")).toDouble();
    c.Interest = rs.field(QStringLiteral("Interest")).toCurrency();
    c.Other = rs.field(QStringLiteral("Other")).toCurrency();
    c.Total = rs.field(QStringLiteral("Total")).toCurrency();
    c.Description = ChargeText(rs.field(QStringLiteral("Description")).toString(), 50);
    c.Flags = rs.field(QStringLiteral("Flags")).toInt();
    return c;
}

QString ChargeText(const QString& text, int size, bool pad)
{
    const QString cut = text.left(size);
    return pad ? cut.leftJustified(size, QLatin1Char(' ')) : cut;
}

Currency MortgagePayment::Amount() const
{
    Currency sum;
    for (const ChargeLine& c : Charges)
        if (c.Selected && c.Flags != MtgLogPayment)
            sum += c.Total;
    return sum;
}

bool LoadPaymentCharges(MortgagePayment& p, bool showPending)
{
    const bool existing = p.IdTransaction != 0;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT *, (IdTransaction <> 0 OR ? = 0) AS Ticked FROM MortgageLog WHERE "
                       "(? <> 0 AND IdTransaction = ?) OR ((? = 0 OR ? <> 0) AND IdMortgage = ? AND IdTransaction = 0) "
                       "ORDER BY DateValue(DatePosted), IdMortgageLog"),
        {p.IdTransaction, p.IdTransaction, p.IdTransaction, p.IdTransaction, existing && showPending ? 1 : 0, p.IdMortgage}, true);
    if (!rs)
        return false;
    p.Charges.clear();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        ChargeLine c = ChargeFromRow(*rs);
        if (c.Flags == MtgLogPayment) {
            p.IdPaymentLine = c.IdMortgageLog;
            continue;
        }
        c.Selected = rs->field(QStringLiteral("Ticked")).toBool();
        if (c.Flags == MtgLogBase && (p.MinBasePeriod == 0 || c.Period < p.MinBasePeriod))
            p.MinBasePeriod = c.Period;
        p.Charges.append(c);
    }
    return true;
}

QString ChargeTickRefusal(const QVector<ChargeLine>& charges, int i, bool ticking)
{
    if (i < 0 || i >= charges.size() || !isBase(charges[i]))
        return {};
    if (!ticking) {
        for (int k = i + 1; k < charges.size(); ++k)
            if (isBase(charges[k]) && charges[k].Selected)
                return QStringLiteral("Following base payments must not be selected");
    } else {
        for (int k = 0; k < i; ++k)
            if (isBase(charges[k]) && !charges[k].Selected)
                return QStringLiteral("Previous base payments must be selected");
    }
    return {};
}

bool SubmitPayment(MortgagePayment& p, QString* why, SkippedRecords* failedEvents)
{
    const bool isNew = p.IdTransaction == 0;
    const int idBuilding = db_GetMortgageBuilding(p.IdMortgage);
    const int idBefore = p.IdTransaction;
    const Currency amount = p.Amount();
    Transaction tx;
    const auto fail = [&](const QString& reason) {
        p.IdTransaction = idBefore;
        tx.rollback();
        return failWith(why, reason);
    };
    QString reason;
    if (!writeTransaction(p, idBuilding, &reason))
        return fail(reason);
    if (isNew) {
        // The events fire for both sides of the payment, as any posted transaction does.
        SkippedRecords events = RunTriggeredAutoEvents(1, p.FromId, p.Category);
        const SkippedRecords other = RunTriggeredAutoEvents(1, p.ToId, p.Category);
        events.append(other);
        if (failedEvents)
            *failedEvents = events;
        int idLine = 0;
        if (!SaveMortgageLog(p.IdMortgage, p.IdTransaction, 0, p.Effective, QStringLiteral("Mortgage Payment"),
                             Currency(), Currency(), Currency(), -amount, QStringLiteral("Mortgage Payment"),
                             MtgLogPayment, idLine, &reason))
            return fail(reason);
        p.IdPaymentLine = idLine;
    } else if (!rewritePaymentLine(p, &reason)) {
        return fail(reason);
    }
    if (!db_Execute(QStringLiteral("UPDATE Mortgage SET IdLastPmt = ? WHERE IdMortgage = ?"),
                    {p.FromId, p.IdMortgage}))
        return fail(refused(nullptr));
    QMap<int, double> paidPayDowns;
    bool basesListed = false;
    for (const ChargeLine& c : p.Charges) {
        if (!db_Execute(QStringLiteral("UPDATE MortgageLog SET IdTransaction = ? WHERE IdMortgageLog = ?"),
                        {c.Selected ? p.IdTransaction : 0, c.IdMortgageLog}))
            return fail(refused(nullptr));
        basesListed = basesListed || isBase(c);
        if (c.Selected && isBase(c))
            paidPayDowns[c.Period] = c.PayDown;
    }
    // The loan follows its instalments as now linked, paid or released alike.
    if (basesListed && !FollowBaseInstalments(p.IdMortgage, paidPayDowns, &reason))
        return fail(reason);
    if (!refreshLaterBaseRows(p, &reason))
        return fail(reason);
    if (p.UpdateMortgage && !PostMortgageChargesById(p.IdMortgage, false, false, &reason))
        return fail(reason);
    // Sent once the payment is committed; a rollback drops them.
    BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
    BroadcastNotifyUpdate(dbType::MortgageLog, 1, 0);
    BroadcastNotifyUpdate(dbType::Mortgage, 3, p.IdMortgage);
    if (!tx.commit())
        return fail(db_LastError());
    return true;
}

bool DeleteMortgageCharges(const QVector<int>& IdMortgageLogs, QString* why)
{
    Transaction tx;
    for (const int id : IdMortgageLogs)
        if (!db_DeleteRecord(dbType::MortgageLog, id, false, true))
            return failWith(why, QStringLiteral("charge %1 could not be deleted (%2)").arg(id).arg(db_LastError()));
    BroadcastNotifyUpdate(dbType::MortgageLog, 2, 0);
    if (!tx.commit())
        return failWith(why, db_LastError());
    return true;
}
