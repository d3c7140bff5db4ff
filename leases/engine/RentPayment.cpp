#include "RentPayment.h"

#include "AutoEvents.h"
#include "Broadcast.h"
#include "Database.h"
#include "FailureReason.h"
#include "LeasePosting.h"
#include "LeaseState.h"
#include "RecordTypes.h"
#include "RentLog.h"
#include "TransactionRecord.h"

bool PaymentCharge::isRentLine() const
{
    return Class == RentLogClass::Rent && (Flags & RentLogFlags::AdvancesDueDate) != 0;
}

QList<PaymentType> RentPayment::LoadPaymentTypes(int Class)
{
    if (Class == TransClass::SubsidyPayment)
        return {{QStringLiteral("Rent Subsidy Payment"), 2}};
    if (Class == TransClass::Deposit)
        return {{QStringLiteral("Deposit Payment"), 3}};
    return {{QStringLiteral("Rent Payment"), 1}, {QStringLiteral("Partial Rent Payment"), 1}};
}

std::optional<LeasePaymentStart> RentPayment::ReadLeaseStart(int IdLease, int Class)
{
    // A Null part of the description makes the whole of it Null, so the text is the word alone.
    const RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT Tenant.LastName || ', ' || Building.Address || ' ' || Unit.Unit AS Description, "
                       "Lease.IdTenant, Lease.RentAccount, Lease.SubsidyType, Lease.SubsidyId "
                       "FROM Lease, Building, Unit, Tenant WHERE (Lease.IdLease = ?) "
                       "AND (Lease.IdUnit = Unit.IdUnit) AND (Unit.IdBuilding = Building.IdBuilding) "
                       "AND (Lease.IdTenant = Tenant.IdTenant)"),
        {IdLease});
    if (!rs || rs->IsEOF())
        return std::nullopt;
    LeasePaymentStart start;
    const QString about = rs->field("Description").toString();
    if (Class == TransClass::SubsidyPayment) {
        start.Description = QStringLiteral("Rent Subsidy Payment for ") + about;
        const DbValue kind = rs->field("SubsidyType").value();
        start.FromType = kind.isNull() ? dbType::Account : kind.toInt();
        if (const DbValue payer = rs->field("SubsidyId").value(); !payer.isNull())
            start.FromId = payer.toInt();
    } else {
        start.Description = (Class == TransClass::Deposit ? QStringLiteral("Deposit Payment for ")
                                                           : QStringLiteral("Rent Payment for ")) +
                            about;
        start.FromType = dbType::Tenant;
        start.FromId = rs->field("IdTenant").toInt();
    }
    if (const DbValue account = rs->field("RentAccount").value(); !account.isNull())
        start.RentAccount = account.toInt();
    return start;
}

RentPayment::RentPayment(int IdTransaction, int IdLease, int Class, bool UpdateLease)
    : m_idTransaction(IdTransaction), m_idLease(IdTransaction != 0 ? 0 : IdLease), m_class(Class),
      m_updateLease(UpdateLease), m_isNew(IdTransaction == 0)
{
}

void RentPayment::TakeStoredRow(int IdLease, int Class)
{
    m_idLease = IdLease;
    m_class = Class;
}

bool RentPayment::LoadCharges(bool showPending, QString* why)
{
    m_charges.clear();
    m_paymentLine = 0;
    const QString pending =
        QStringLiteral("SELECT * FROM RentLog WHERE (IdLease = ?) AND (Class = ?) AND (IdTransaction = 0)");
    struct Query {
        QString sql;
        DbParams params;
        bool selected;
    };
    QList<Query> queries;
    if (m_isNew) {
        queries.append({pending, {m_idLease, m_class}, true});
    } else {
        queries.append({QStringLiteral("SELECT * FROM RentLog WHERE (IdTransaction = ?)"), {m_idTransaction}, true});
        if (showPending)
            queries.append({pending, {m_idLease, m_class}, false});
    }
    for (const Query& query : queries) {
        const RecordsetPtr rs = db_OpenRecordset(query.sql + QStringLiteral(" ORDER BY rowid"), query.params);
        if (!rs)
            return failWith(why, databaseRefused());
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int flags = rs->field("Flags").toInt();
            if (flags == RentLogFlags::Payment) {
                m_paymentLine = rs->field("IdRentLog").toInt();
                continue;
            }
            m_charges.append({rs->field("IdRentLog").toInt(), rs->field("DatePosted").toString().left(10), m_class,
                              rs->field("Category").toString().left(20), rs->field("Amount").toCurrency(),
                              rs->field("Description").toString().left(50), query.selected, flags});
        }
    }
    return true;
}

void RentPayment::SetSelected(int position, bool selected)
{
    if (position >= 1 && position <= m_charges.size())
        m_charges[position - 1].Selected = selected;
}

Currency RentPayment::Total() const
{
    Currency total;
    for (const PaymentCharge& charge : m_charges) {
        if (charge.Selected && charge.Flags != RentLogFlags::Payment)
            total += charge.Amount;
    }
    return total;
}

bool RentPayment::WantedState(int position, bool value, bool byKind) const
{
    if (!byKind || position < 1 || position > m_charges.size())
        return value;
    return m_charges[position - 1].isRentLine() ? value : !value;
}

void RentPayment::CheckCharges(bool value, bool byKind)
{
    for (int p = 1; p <= m_charges.size(); ++p)
        m_charges[p - 1].Selected = WantedState(p, value, byKind);
}

bool RentPayment::writeTransaction(const PaymentDetails& d, Currency total, QString* why)
{
    TransactionRow row;
    if (m_isNew) {
        row.IdTransaction = db_NextId();
        if (row.IdTransaction == 0)
            return failWith(why, QStringLiteral("no record id could be drawn (%1)").arg(db_LastError()));
    } else {
        // A row deleted meanwhile is written again under its id, which its charges still carry.
        if (std::optional<TransactionRow> stored = LoadTransactionRow(m_idTransaction))
            row = *stored;
        row.IdTransaction = m_idTransaction;
    }
    int idUnit = 0;
    int idTenant = 0;
    db_GetLeaseUnitTenant(m_idLease, idUnit, idTenant);
    row.DateEffective = d.DateEffective;
    row.DebitType = d.FromType;
    row.DebitId = d.FromId;
    row.DebitDesc = d.FromDesc;
    row.CheckNum = d.CheckNum;
    row.CreditType = dbType::Account;
    row.CreditId = d.ToId;
    row.CreditDesc = d.ToDesc;
    row.Amount = total;
    row.TaxCategory = d.PaymentType;
    row.IEN = m_class == TransClass::Deposit ? IEN::Unclassified : IEN::Income;
    row.Description = d.Description;
    row.Flags = 0;
    row.Reconciled = false;
    row.IdMortgage = row.IdWorkOrder = 0;
    row.IdLedger = row.IdMileage = 0;
    // The tenant the payment concerns: the paying tenant, or the lease's own when an account (a
    // subsidy agency) or a payer typed as free text pays.
    row.IdTenant = d.FromType == dbType::Tenant && d.FromId != 0 ? d.FromId : idTenant;
    row.IdUnit = db_GetLeaseUnit(m_idLease);
    row.IdBuilding = db_GetUnitBuilding(row.IdUnit);
    row.IdLease = m_idLease;
    row.Class = m_class;

    if (m_isNew) {
        // The events watch the payer's side and the payee's, each under the payment's category.
        SkippedRecords failed = RunTriggeredAutoEvents(row.DebitType, row.DebitId, row.TaxCategory);
        failed += RunTriggeredAutoEvents(row.CreditType, row.CreditId, row.TaxCategory);
        if (!failed.isEmpty())
            return failWith(why, FailedAutoEventsMessage(failed));
    }
    if (!SaveTransactionRow(row, why))
        return false;
    m_idTransaction = row.IdTransaction;
    return true;
}

bool RentPayment::writePaymentLine(const PaymentDetails& d, Currency total, QString* why)
{
    const QString date = db_DateText(d.DateEffective);
    if (m_isNew) {
        int line = 0;
        if (!SaveRentLog(m_idLease, m_idTransaction, date, m_class, d.PaymentType, -total, d.PaymentType,
                         RentLogFlags::Payment, line, why))
            return false;
        m_paymentLine = line;
        return true;
    }
    const QString description = d.Description.trimmed();
    const RecordsetPtr rs =
        m_paymentLine != 0
            ? db_OpenRecordset(QStringLiteral("SELECT * FROM RentLog WHERE IdRentLog = ?"), {m_paymentLine})
            : nullptr;
    if (m_paymentLine != 0 && !rs)
        return failWith(why, databaseRefused());
    if (!rs || rs->IsEOF()) {
        // A stored payment without its line gets one, so the deposit balances count what it took.
        int line = 0;
        if (!SaveRentLog(m_idLease, m_idTransaction, date, m_class, d.PaymentType, -total, description,
                         RentLogFlags::Payment, line, why))
            return false;
        m_paymentLine = line;
        return true;
    }
    // Written directly, so a total that became 0 is written too.
    const bool written = rs->setField("DatePosted", d.DateEffective) && rs->setField("Category", d.PaymentType) &&
                         rs->setField("Class", m_class) && rs->setField("Amount", -total) &&
                         rs->setField("Description", description) &&
                         rs->setField("Flags", int(RentLogFlags::Payment)) && rs->Update();
    if (!written) {
        const QString reason = databaseRefused(rs.get());
        rs->CancelUpdate();
        return failWith(why, reason);
    }
    return true;
}

bool RentPayment::linkCharges(QString* why)
{
    const QString linkOf = QStringLiteral("SELECT IdTransaction FROM RentLog WHERE IdRentLog = ?");
    for (const PaymentCharge& charge : std::as_const(m_charges)) {
        const RecordsetPtr rs = db_OpenRecordset(linkOf, {charge.IdRentLog});
        if (!rs)
            return failWith(why, databaseRefused());
        const bool exists = !rs->IsEOF();
        const int link = exists ? rs->field(0).toInt() : 0;
        rs->Close();
        if (charge.Selected) {
            // Only an unpaid charge, or one this payment already pays, is taken.
            if (!exists || (link != 0 && link != m_idTransaction))
                return failWith(why, QStringLiteral("the charge \"%1\" of %2 was deleted or paid by another "
                                                    "payment meanwhile")
                                         .arg(charge.Description, charge.DatePosted));
            if (link == m_idTransaction)
                continue;
            if (!db_Execute(QStringLiteral("UPDATE RentLog SET IdTransaction = ? WHERE IdRentLog = ?"),
                            {m_idTransaction, charge.IdRentLog}))
                return failWith(why, databaseRefused());
            // Every rent line a payment takes moves the due date on once, as its release moves it back.
            if (charge.isRentLine() && !AdvanceLeaseDueDate(m_idLease, true, false, why))
                return false;
        } else if (exists && link != 0 && link == m_idTransaction) {
            // A charge another payment took meanwhile is not released.
            if (!db_Execute(QStringLiteral("UPDATE RentLog SET IdTransaction = 0 WHERE IdRentLog = ?"),
                            {charge.IdRentLog}))
                return failWith(why, databaseRefused());
            // The month it paid is open again: the due date goes back to it.
            if (charge.isRentLine() &&
                !RetreatLeaseDueDate(m_idLease, db_ParseDate(charge.DatePosted), true, why))
                return false;
        }
    }
    return true;
}

bool RentPayment::Submit(const PaymentDetails& details, QString* why)
{
    const int idBefore = m_idTransaction;
    const int lineBefore = m_paymentLine;
    const auto failed = [&] {
        m_idTransaction = idBefore;
        m_paymentLine = lineBefore;
        return false;
    };
    Transaction tx;
    if (!tx.isActive())
        return failWith(why, databaseRefused()) || failed();
    const Currency total = Total();
    if (!writeTransaction(details, total, why))
        return failed();
    if ((m_class == TransClass::RentPayment || m_class == TransClass::SubsidyPayment) &&
        !db_Execute(QStringLiteral("UPDATE Lease SET RentAccount = ? WHERE IdLease = ?"), {details.ToId, m_idLease}))
        return failWith(why, databaseRefused()) || failed();
    if (!writePaymentLine(details, total, why) || !linkCharges(why))
        return failed();
    // Posting recomputes the balances itself; without it they are stored here.
    if (m_updateLease ? !PostLeaseChargesById(m_idLease, false, false, why) : !StoreLeaseBalances(m_idLease, why))
        return failed();
    // The ledger's notice went out with the transaction row; the lease and its log follow.
    BroadcastNotifyUpdate(dbType::Lease, 1, m_idLease);
    BroadcastNotifyUpdate(dbType::RentLog, 1, 0);
    if (!tx.commit())
        return failWith(why, databaseRefused()) || failed();
    m_isNew = false;
    return true;
}
