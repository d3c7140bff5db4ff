#include "AlertsEngine.h"

#include "Clock.h"
#include "Database.h"
#include "Descriptions.h"
#include "Format.h"
#include "Preferences.h"
#include "RecordTypes.h"

#include <functional>
#include <optional>

namespace {

const QString RentNoticeSql = QStringLiteral(
    "SELECT Lease.IdLease, Lease.RentStatus, Building.Address, Unit.Unit, Tenant.LastName "
    "FROM Lease, Building, Unit, Tenant "
    "WHERE ((Lease.RentStatus = 'Due') OR (Lease.RentStatus = 'Late') OR (Lease.RentStatus = 'Warning') "
    "OR (Lease.RentStatus = 'Eviction')) AND (Lease.IdUnit = Unit.IdUnit) "
    "AND (Unit.IdBuilding = Building.IdBuilding) AND (Lease.IdTenant = Tenant.IdTenant)");
const QString MortgagePaymentSql =
    QStringLiteral("SELECT Account.ShowAs, Mortgage.IdMortgage, Mortgage.AccountNumber, Mortgage.PmtStatus, "
                   "%1 AS Loan FROM Mortgage LEFT JOIN Account ON Mortgage.IdMortgagee = Account.IdAccount "
                   "WHERE (Mortgage.PmtStatus = 'Due') OR (Mortgage.PmtStatus = 'Late')")
        .arg(db_MortgageNameSql());
const QString OpenWorkOrderSql =
    QStringLiteral("SELECT IdWorkOrder, ShortDesc, Status FROM WorkOrder "
                   "WHERE (WorkOrder.Status = 'Open') OR (WorkOrder.Status = 'Vendor')");
const QString EscrowReviewSql =
    QStringLiteral("SELECT IdMortgage, LastEscrowReview, AccountNumber AS Description, %1 AS Loan FROM Mortgage "
                   "WHERE (LastEscrowReview <> '')")
        .arg(db_MortgageNameSql());
const QString LeaseExpiringSql = QStringLiteral(
    "SELECT Lease.IdLease, Lease.TermType, Lease.Term, Lease.DateRenewed, Building.Address, Unit.Unit, "
    "Tenant.LastName FROM Lease, Tenant, Unit, Building "
    "WHERE (Lease.Status = 'Contracted') AND Lease.IdTenant = Tenant.IdTenant "
    "AND Lease.IdUnit = Unit.IdUnit AND Unit.IdBuilding = Building.IdBuilding");
const QString InsuranceRenewalSql =
    QStringLiteral("SELECT IdBuilding, InsNextDue, Address FROM Building WHERE (InsNextDue <> '')");
const QString HoaDuesSql =
    QStringLiteral("SELECT IdBuilding, HOANextDue, Address FROM Building WHERE (HOANextDue <> '')");

// Null fields read as the empty text, so they add nothing to a line.
QString text(const Recordset& rs, const QString& name)
{
    return rs.field(name).toString();
}

// The words before the loan's number and the number; a loan without one is named as the lists
// of loans name it.
QString loanPart(const Recordset& rs, const QString& numberField, const QString& beforeNumber)
{
    const QString number = text(rs, numberField);
    return number.trimmed().isEmpty() ? text(rs, QStringLiteral("Loan")) : beforeNumber + number;
}

QString unitPart(const Recordset& rs)
{
    const QString unit = text(rs, QStringLiteral("Unit"));
    return unit.isEmpty() ? QString() : QStringLiteral(" unit ") + unit;
}

// Calls lineFor on every row of the statement; a row it gives no line for is skipped.
QList<AlertEntry> collect(const QString& sql,
                          const std::function<std::optional<AlertEntry>(const Recordset&)>& lineFor)
{
    QList<AlertEntry> lines;
    RecordsetPtr rs = db_OpenRecordset(sql, {}, true);
    if (!rs)
        return lines;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (std::optional<AlertEntry> line = lineFor(*rs))
            lines.append(*line);
    }
    db_CloseRecordset(rs);
    return lines;
}

// Days from today to a stored due date when they lie within the window: 1 to window days ahead.
// A date text that cannot be read gives no line.
std::optional<int> daysAhead(const QDate& today, const QDate& due, int window)
{
    if (!due.isValid())
        return std::nullopt;
    const qint64 n = today.daysTo(due);
    if (n < 1 || n > window)
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<int> daysAhead(const QDate& today, const QString& dueText, int window)
{
    return daysAhead(today, db_ParseDate(dueText), window);
}

// The day a lease runs out: DateRenewed plus Term weeks, years or (every other term type) months.
// Nothing when the date or the term cannot be read.
QDate leaseEnd(const Recordset& rs)
{
    const QDate renewed = db_ParseDate(text(rs, QStringLiteral("DateRenewed")));
    const DbValue termValue = rs.field(QStringLiteral("Term")).value();
    bool isNumber = termValue.isNumber();
    if (termValue.type() == DbValue::Type::Text)
        termValue.toString().trimmed().toInt(&isNumber);
    if (!renewed.isValid() || !isNumber)
        return QDate();
    const int term = termValue.toInt();
    const QString type = text(rs, QStringLiteral("TermType"));
    if (type == QLatin1String("Weekly") || type == QLatin1String("Week(s)"))
        return renewed.addDays(7 * qint64(term));
    if (type == QLatin1String("Yearly") || type == QLatin1String("Year(s)"))
        return renewed.addYears(term);
    return renewed.addMonths(term);
}

QList<AlertEntry> rentNotices()
{
    return collect(RentNoticeSql, [](const Recordset& rs) -> std::optional<AlertEntry> {
        return AlertEntry{dbType::Lease, rs.field(QStringLiteral("IdLease")).toInt(),
                          QStringLiteral("Rent Notice: ") + text(rs, QStringLiteral("RentStatus")) +
                              QStringLiteral(" for Lease ") + text(rs, QStringLiteral("LastName")) +
                              QStringLiteral(" at ") + text(rs, QStringLiteral("Address")) + unitPart(rs),
                          QStringLiteral("LEASE")};
    });
}

QList<AlertEntry> mortgagePayments()
{
    return collect(MortgagePaymentSql, [](const Recordset& rs) -> std::optional<AlertEntry> {
        const QString lender = rs.field(QStringLiteral("ShowAs")).isNull()
                                   ? QString()
                                   : text(rs, QStringLiteral("ShowAs")) + QLatin1Char(' ');
        return AlertEntry{dbType::Mortgage, rs.field(QStringLiteral("IdMortgage")).toInt(),
                          QStringLiteral("Mortgage Payment for ") + lender +
                              loanPart(rs, QStringLiteral("AccountNumber"), QStringLiteral("account # ")) +
                              QStringLiteral(" is ") +
                              text(rs, QStringLiteral("PmtStatus")),
                          QStringLiteral("MORTGAGE")};
    });
}

QList<AlertEntry> openWorkOrders()
{
    return collect(OpenWorkOrderSql, [](const Recordset& rs) -> std::optional<AlertEntry> {
        return AlertEntry{dbType::WorkOrder, rs.field(QStringLiteral("IdWorkOrder")).toInt(),
                          QStringLiteral("Open Work Order: ") + text(rs, QStringLiteral("ShortDesc")),
                          QStringLiteral("WORKORDER")};
    });
}

QList<AlertEntry> escrowReviews(const QDate& today)
{
    return collect(EscrowReviewSql, [today](const Recordset& rs) -> std::optional<AlertEntry> {
        const QDate last = db_ParseDate(text(rs, QStringLiteral("LastEscrowReview")));
        const std::optional<int> n =
            daysAhead(today, last.isValid() ? last.addYears(1) : QDate(), MtgEscrowDays);
        if (!n)
            return std::nullopt;
        return AlertEntry{dbType::Mortgage, rs.field(QStringLiteral("IdMortgage")).toInt(),
                          QStringLiteral("Escrow review due in %1 days for ").arg(*n) +
                              loanPart(rs, QStringLiteral("Description"), QStringLiteral("Mortgage account # ")),
                          QStringLiteral("MORTGAGE")};
    });
}

QList<AlertEntry> leasesExpiring(const QDate& today)
{
    return collect(LeaseExpiringSql, [today](const Recordset& rs) -> std::optional<AlertEntry> {
        const std::optional<int> n = daysAhead(today, leaseEnd(rs), LeaseExpiringDays);
        if (!n)
            return std::nullopt;
        return AlertEntry{dbType::Lease, rs.field(QStringLiteral("IdLease")).toInt(),
                          QStringLiteral("Lease expiring in %1 days for ").arg(*n) +
                              text(rs, QStringLiteral("LastName")) + QStringLiteral(" at ") +
                              text(rs, QStringLiteral("Address")) + unitPart(rs),
                          QStringLiteral("LEASE")};
    });
}

// Insurance renewals and HOA dues differ only in their field, window and wording.
QList<AlertEntry> buildingDue(const QDate& today, const QString& sql, const QString& dueField, int window,
                              const QString& what)
{
    return collect(sql, [&](const Recordset& rs) -> std::optional<AlertEntry> {
        const std::optional<int> n = daysAhead(today, text(rs, dueField), window);
        if (!n)
            return std::nullopt;
        return AlertEntry{dbType::Building, rs.field(QStringLiteral("IdBuilding")).toInt(),
                          QStringLiteral("%1 renewal due in %2 days for Building ").arg(what).arg(*n) +
                              text(rs, QStringLiteral("Address")),
                          QStringLiteral("PROPERTY")};
    });
}


} // namespace

QList<AlertKind> AllAlertKinds()
{
    return {AlertKind::RentNotice,   AlertKind::MortgagePayment, AlertKind::OpenWorkOrder,
            AlertKind::EscrowReview, AlertKind::LeaseExpiring,   AlertKind::InsuranceRenewal,
            AlertKind::HoaDues};
}

bool AlertKindEnabled(AlertKind kind)
{
    switch (kind) {
    case AlertKind::RentNotice:
        return LateRent;
    case AlertKind::MortgagePayment:
        return LateMortgage;
    case AlertKind::OpenWorkOrder:
        return WOStatus;
    case AlertKind::EscrowReview:
        return MtgEscrow && MtgEscrowDays > 0;
    case AlertKind::LeaseExpiring:
        return LeaseExpiring && LeaseExpiringDays > 0;
    case AlertKind::InsuranceRenewal:
        return InsRenew && InsRenewDays > 0;
    case AlertKind::HoaDues:
        return HOAPmt && HOAPmtDays > 0;
    }
    return false;
}

QList<AlertEntry> AlertsOfKind(AlertKind kind, const QDate& today)
{
    switch (kind) {
    case AlertKind::RentNotice:
        return rentNotices();
    case AlertKind::MortgagePayment:
        return mortgagePayments();
    case AlertKind::OpenWorkOrder:
        return openWorkOrders();
    case AlertKind::EscrowReview:
        return escrowReviews(today);
    case AlertKind::LeaseExpiring:
        return leasesExpiring(today);
    case AlertKind::InsuranceRenewal:
        return buildingDue(today, InsuranceRenewalSql, QStringLiteral("InsNextDue"), InsRenewDays,
                           QStringLiteral("Insurance"));
    case AlertKind::HoaDues:
        return buildingDue(today, HoaDuesSql, QStringLiteral("HOANextDue"), HOAPmtDays,
                           QStringLiteral("HOA"));
    }
    return {};
}

QList<AlertEntry> StoredAlerts()
{
    return collect(
        QStringLiteral("SELECT Description FROM Alerts"),
        [](const Recordset& rs) -> std::optional<AlertEntry> {
            return AlertEntry{0, 0, text(rs, QStringLiteral("Description")), QStringLiteral("AUTOEVENT")};
        });
}

bool PurgeStoredAlerts(const QDate& today, int keepDays)
{
    // A date that cannot be read would otherwise keep its line for ever.
    const bool undated = db_Execute(
        QStringLiteral("DELETE FROM Alerts WHERE (EntryDate IS NULL) OR (DateValue(EntryDate) IS NULL)"));
    const QDate cutOff = today.addDays(-qint64(qMax(keepDays, 0)));
    const bool old = db_Execute(QStringLiteral("DELETE FROM Alerts WHERE DateValue(EntryDate) <= ?"),
                                {db_SqlDate(cutOff)});
    return undated && old;
}

QList<AlertEntry> GetAlerts()
{
    const QDate today = Clock::today();
    QList<AlertEntry> lines;
    for (AlertKind kind : AllAlertKinds()) {
        if (AlertKindEnabled(kind))
            lines += AlertsOfKind(kind, today);
    }
    lines += StoredAlerts();
    PurgeStoredAlerts(today, KeepDays);
    return lines;
}

AlertEntry NoAlertsEntry()
{
    return AlertEntry{0, 0, QStringLiteral("No Active Alerts."), QStringLiteral("WARNING")};
}

QString AlertsCaption(int alertCount)
{
    return QStringLiteral("(%1) Active Alerts").arg(alertCount);
}

Currency SummaryTotal(const QString& sql, const DbParams& params)
{
    RecordsetPtr rs = db_OpenRecordset(sql, params);
    if (!rs || rs->RecordCount() < 1)
        return Currency();
    const Currency total = rs->field(QStringLiteral("Total")).toCurrency();
    db_CloseRecordset(rs);
    return total;
}

QString FormatSummaryAmount(Currency value)
{
    return Format(value, MoneyFormat);
}

QList<SummaryLine> DatabaseSummary(const QDate& today)
{
    const QString monthStart = db_SqlDate(QDate(today.year(), today.month(), 1));
    const QString yearStart = db_SqlDate(QDate(today.year(), 1, 1));
    QList<SummaryLine> lines;
    auto heading = [&](const QString& label) { lines.append({label, QStringLiteral(" "), true}); };
    auto total = [&](const QString& label, const QString& sql, const DbParams& params = {}) {
        lines.append({label, FormatSummaryAmount(SummaryTotal(sql, params)), false});
    };
    const QString income = QStringLiteral(
        "SELECT Sum(Amount) AS Total FROM Transactions WHERE (IEN = 0) AND (DateValue(DateEffective) >= ?)");
    const QString expenses = QStringLiteral(
        "SELECT Sum(Amount) AS Total FROM Transactions WHERE (IEN = 1) AND (DateValue(DateEffective) >= ?)");

    heading(QStringLiteral("Financial Information"));
    total(QStringLiteral("Income - Month to Date"), income, {monthStart});
    total(QStringLiteral("Income - Year to Date"), income, {yearStart});
    total(QStringLiteral("Expenses - Month to Date"), expenses, {monthStart});
    total(QStringLiteral("Expenses - Year to Date"), expenses, {yearStart});
    heading(QString());
    heading(QStringLiteral("Lease Information"));
    total(
        QStringLiteral("Total Rent Due"),
        QStringLiteral("SELECT Sum(Amount) AS Total FROM RentLog WHERE (Class = 1) AND (IdTransaction = 0)"));
    total(
        QStringLiteral("Total Rent Subsidy Due"),
        QStringLiteral("SELECT Sum(Amount) AS Total FROM RentLog WHERE (Class = 2) AND (IdTransaction = 0)"));
    total(QStringLiteral("Lease Option Credits"),
          QStringLiteral("SELECT Sum(Amount) AS Total FROM RentLog WHERE (Class = 4)"));
    total(QStringLiteral("Total Deposits Held"),
          QStringLiteral("SELECT Sum(DepositBalance) AS Total FROM Lease"));
    heading(QString());
    heading(QStringLiteral("Mortgage Information"));
    total(QStringLiteral("Total Mortgage Balances"),
          QStringLiteral("SELECT Sum(CurrentPV) AS Total FROM Mortgage"));
    total(QStringLiteral("Mortgage Payments Due"),
          QStringLiteral("SELECT Sum(Total) AS Total FROM MortgageLog WHERE (IdTransaction = 0)"));
    heading(QString());
    heading(QStringLiteral("Building Information"));
    total(QStringLiteral("Total Market Value"),
          QStringLiteral("SELECT Sum(MktValue) AS Total FROM Building"));
    total(QStringLiteral("Total Equity"), QStringLiteral("SELECT Sum(Equity) AS Total FROM Building"));
    return lines;
}
