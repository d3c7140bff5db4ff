// The removal cascade: fixed statements per record type that delete a record with the rows that
// exist only for it and clear the references other rows hold to it.
#include "DeleteSteps.h"

#include "Broadcast.h"
#include "Database.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "Status.h"

#include <map>

namespace deletion {
namespace {

void clearParty(int partyType, int id)
{
    for (const char* table : {"AutoEvent", "Transactions"}) {
        for (const char* side : {"Credit", "Debit"}) {
            run(QStringLiteral("UPDATE %1 SET %2Id = 0 WHERE (%2Id = ?) AND (%2Type = ?)")
                    .arg(QLatin1String(table), QLatin1String(side)),
                {id, partyType});
        }
    }
}

void clearAutoEvent(const char* field, int id)
{
    run(QStringLiteral("UPDATE AutoEvent SET %1 = 0 WHERE %1 = ?").arg(QLatin1String(field)), {id});
}

void deleteWhere(const char* table, const char* field, int id)
{
    run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(field)), {id});
}

// A lease that is still running frees its unit and archives its tenant when it goes. The two
// setters send their own notices whatever the quiet flag says.
void leaseStatusStep(int idLease)
{
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT Status, IdTenant, IdUnit FROM Lease WHERE IdLease = ?"), {idLease});
    if (!rs)
        throw DeleteFailed(db_LastError().toStdString());
    if (rs->RecordCount() == 0 || rs->field(QStringLiteral("Status")).isNull())
        return;
    const QString status = rs->field(QStringLiteral("Status")).toString();
    if (status.compare(LeaseStatus::Expired, Qt::CaseInsensitive) == 0 ||
        status.compare(LeaseStatus::Broken, Qt::CaseInsensitive) == 0)
        return;
    const int idTenant = rs->field(QStringLiteral("IdTenant")).toInt();
    const int idUnit = rs->field(QStringLiteral("IdUnit")).toInt();
    rs->Close();
    if (!db_SetUnitStatus(idUnit, UnitStatus::Available) ||
        !db_SetTenantStatus(idTenant, TenantStatus::Archived))
        throw DeleteFailed(db_LastError().toStdString());
}

// The other links of the building keep one primary owner: the first remaining becomes it.
void ownerLinkStep(int idOwnerLink)
{
    const int building =
        number(QStringLiteral("SELECT IdBuilding FROM OwnerLink WHERE IdOwnerLink = ?"), {idOwnerLink});
    deleteWhere("OwnerLink", "IdOwnerLink", idOwnerLink);
    if (building == 0)
        return;
    if (number(QStringLiteral("SELECT Count(*) FROM OwnerLink WHERE (IdBuilding = ?) AND (IsPrimary <> 0)"),
               {building}) == 0) {
        run(QStringLiteral("UPDATE OwnerLink SET IsPrimary = 1 WHERE IdOwnerLink = "
                           "(SELECT IdOwnerLink FROM OwnerLink WHERE IdBuilding = ? ORDER BY rowid LIMIT 1)"),
            {building});
    }
}

struct LogTables {
    int logType;          // dbType::RentLog
    const char* log;      // RentLog
    const char* logKey;   // IdRentLog
    const char* owner;    // Lease
    const char* ownerKey; // IdLease
    int paymentFlag;      // Flags of the transaction's own payment line
    const char* kind;     // "Class, 0" or "0, Period": what PaidLogLine takes of a line
};

std::map<int, PaymentDeletionHook>& paymentHooks()
{
    static std::map<int, PaymentDeletionHook> hooks;
    return hooks;
}

// What the transaction paid, read before its lines are touched: the owners' hook needs the
// lines a Remove is about to delete.
DeletedPayment paidLines(const LogTables& t, int idTransaction, int transClass, LogLinesAnswer answer)
{
    const QLatin1String log(t.log), logKey(t.logKey), ownerKey(t.ownerKey);
    DeletedPayment paid;
    paid.IdTransaction = idTransaction;
    paid.TransClass = transClass;
    paid.Answer = answer;
    paid.Owners =
        ids(QStringLiteral("SELECT %2 FROM Transactions WHERE (IdTransaction = ?1) AND (ifnull(%2, 0) <> 0) "
                           "UNION SELECT %2 FROM %1 WHERE (IdTransaction = ?1) AND (ifnull(%2, 0) <> 0)")
                .arg(log, ownerKey),
            {idTransaction});
    RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT %2, %3, %4, ifnull(Flags, 0), DatePosted FROM %1 "
                                        "WHERE (IdTransaction = ?) AND (ifnull(Flags, 0) <> ?) ORDER BY %2")
                             .arg(log, logKey, ownerKey, QLatin1String(t.kind)),
                         {idTransaction, t.paymentFlag});
    if (!rs)
        throw DeleteFailed(db_LastError().toStdString());
    for (; !rs->IsEOF(); rs->MoveNext())
        paid.Lines.push_back({rs->field(0).toInt(), rs->field(1).toInt(), rs->field(2).toInt(),
                              rs->field(3).toInt(), rs->field(4).toInt(), rs->field(5).toString()});
    return paid;
}

// Remove: every line paid by the transaction goes with it. Keep: its payment line goes, lines of
// owners that no longer exist go, and the charges it paid show as unpaid again.
void logLinesStep(const LogTables& t, int idTransaction, LogLinesAnswer answer)
{
    const QLatin1String log(t.log), logKey(t.logKey), owner(t.owner), ownerKey(t.ownerKey);
    if (answer == LogLinesAnswer::Remove) {
        run(QStringLiteral("DELETE FROM %1 WHERE IdTransaction = ?").arg(log), {idTransaction});
        return;
    }
    run(QStringLiteral("DELETE FROM %1 WHERE (IdTransaction = ?) AND (Flags = ?)").arg(log),
        {idTransaction, t.paymentFlag});
    const std::vector<int> orphans = ids(QStringLiteral("SELECT %1.%2 FROM %1 LEFT JOIN %3 ON %1.%4 = %3.%4 "
                                                        "WHERE (%3.%4 IS NULL) AND (%1.IdTransaction = ?)")
                                             .arg(log, logKey, owner, ownerKey),
                                         {idTransaction});
    for (int line : orphans)
        run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(log, logKey), {line});
    run(QStringLiteral("UPDATE %1 SET IdTransaction = 0 WHERE IdTransaction = ?").arg(log), {idTransaction});
}

const LogTables RentLines{dbType::RentLog,       "RentLog", "IdRentLog", "Lease", "IdLease",
                          RentLogFlags::Payment, "Class, 0"};
const LogTables MortgageLines{dbType::MortgageLog, "MortgageLog", "IdMortgageLog",
                              "Mortgage",          "IdMortgage",  MortgageLogFlags::Payment,
                              "0, Period"};

// A payment transaction goes with its log lines dealt with as answered; then the hook of its log
// puts back what the payment had moved on the leases (mortgages) it paid, in the same transaction.
void transactionStep(int idTransaction, LogLinesAnswer answer)
{
    const int transClass =
        number(QStringLiteral("SELECT Class FROM Transactions WHERE IdTransaction = ?"), {idTransaction});
    const LogTables* lines = nullptr;
    if (transClass >= TransClass::RentPayment && transClass <= TransClass::Deposit)
        lines = &RentLines;
    else if (transClass == TransClass::MortgagePayment)
        lines = &MortgageLines;
    const auto hook = lines ? paymentHooks().find(lines->logType) : paymentHooks().end();
    const bool hooked = hook != paymentHooks().end() && hook->second;
    DeletedPayment paid;
    if (hooked)
        paid = paidLines(*lines, idTransaction, transClass, answer);
    if (lines)
        logLinesStep(*lines, idTransaction, answer);
    deleteWhere("Transactions", "IdTransaction", idTransaction);
    QString why;
    if (hooked && !hook->second(paid, &why))
        throw DeleteFailed(why.isEmpty() ? db_LastError().toStdString() : why.toStdString());
}

void notify(bool quiet, int type)
{
    if (!quiet)
        BroadcastNotifyUpdate(type, 1, 0);
}

// The statements of one record type; types without any of their own only get the common tail.
void ownStatements(int type, int id, bool quiet, LogLinesAnswer answer)
{
    switch (type) {
    case dbType::Account:
        clearParty(dbType::Account, id);
        deleteWhere("Account", "IdAccount", id);
        break;
    case dbType::Lease:
        clearAutoEvent("IdLease", id);
        leaseStatusStep(id);
        run(QStringLiteral("DELETE FROM RentLog WHERE (IdLease = ?) AND (ifnull(IdTransaction, 0) = 0)"),
            {id});
        deleteWhere("Lease", "IdLease", id);
        break;
    case dbType::Mortgage:
        clearAutoEvent("IdMortgage", id);
        run(QStringLiteral(
                "DELETE FROM MortgageLog WHERE (IdMortgage = ?) AND (ifnull(IdTransaction, 0) = 0)"),
            {id});
        deleteWhere("Mortgage", "IdMortgage", id);
        break;
    case dbType::Tenant:
        clearAutoEvent("IdTenant", id);
        clearParty(dbType::Tenant, id);
        deleteWhere("Incident", "IdTenant", id);
        deleteWhere("Tenant", "IdTenant", id);
        break;
    case dbType::WorkOrder:
        clearAutoEvent("IdWorkOrder", id);
        deleteWhere("WOItem", "IdWorkOrder", id);
        deleteWhere("WorkOrder", "IdWorkOrder", id);
        break;
    case dbType::Incident:
        deleteWhere("Incident", "IdIncident", id);
        break;
    case dbType::Appliance:
        run(QStringLiteral("UPDATE SvcContract SET IdAppliance = 0 WHERE IdAppliance = ?"), {id});
        run(QStringLiteral("UPDATE WorkOrder SET IdAppliance = 0 WHERE IdAppliance = ?"), {id});
        deleteWhere("Appliance", "IdAppliance", id);
        break;
    case dbType::Room:
        deleteWhere("Room", "IdRoom", id);
        break;
    case dbType::Transaction:
        transactionStep(id, answer);
        break;
    case dbType::Mileage:
        deleteWhere("Mileage", "IdMileage", id);
        break;
    case dbType::Owner:
        ownerLinkStep(id);
        break;
    case dbType::Manager:
        deleteWhere("ManagerLink", "IdManagerLink", id);
        break;
    case dbType::AutoEvent:
        deleteWhere("AutoEvent", "IdAutoEvent", id);
        break;
    case dbType::Content:
        deleteWhere("Content", "IdContent", id);
        break;
    case dbType::ServiceContract:
        deleteWhere("SvcContract", "IdSvcContract", id);
        break;
    case dbType::MortgageLog:
        deleteWhere("MortgageLog", "IdMortgageLog", id);
        break;
    case dbType::WorkOrderHistory:
        deleteWhere("WOItem", "IdWOItem", id);
        break;
    case dbType::FileObject:
        deleteWhere("FileObject", "IdFileObject", id);
        break;
    case dbType::Document:
        deleteWhere("Doc", "IdDoc", id);
        break;
    case dbType::Building:
        clearAutoEvent("IdBuilding", id);
        for (const char* table : {"OwnerLink", "ManagerLink", "SvcContract", "Deposit", "Building"})
            deleteWhere(table, "IdBuilding", id);
        notify(quiet, dbType::ServiceContract);
        break;
    case dbType::Unit:
        clearAutoEvent("IdUnit", id);
        for (const char* table : {"Deposit", "Room", "Appliance", "Content", "StatusLog", "Unit"})
            deleteWhere(table, "IdUnit", id);
        notify(quiet, dbType::ServiceContract);
        break;
    case dbType::RentLog:
        deleteWhere("RentLog", "IdRentLog", id);
        break;
    case dbType::Analysis:
        deleteWhere("Analysis", "IdAnalysis", id);
        break;
    case dbType::DiscNote:
        deleteWhere("DiscNote", "IdDiscNote", id);
        break;
    default:
        break;
    }
}
} // namespace

void run(const QString& sql, const DbParams& params)
{
    if (!db_Execute(sql, params))
        throw DeleteFailed(db_LastError().toStdString());
}

std::vector<int> ids(const QString& sql, const DbParams& params)
{
    RecordsetPtr rs = db_OpenRecordset(sql, params);
    if (!rs)
        throw DeleteFailed(db_LastError().toStdString());
    std::vector<int> list;
    for (; !rs->IsEOF(); rs->MoveNext())
        list.push_back(rs->field(0).toInt());
    return list;
}

int number(const QString& sql, const DbParams& params)
{
    RecordsetPtr rs = db_OpenRecordset(sql, params);
    if (!rs)
        throw DeleteFailed(db_LastError().toStdString());
    return rs->RecordCount() > 0 ? rs->field(0).toInt() : 0;
}

void cascade(int type, int id, bool quiet, LogLinesAnswer answer)
{
    ownStatements(type, id, quiet, answer);
    run(QStringLiteral("DELETE FROM FileObject WHERE (dbType = ?) AND (IdOwner = ?)"), {type, id});
    notify(quiet, type);
}

QString logLinesQuestion(int transClass)
{
    QString items;
    if (transClass >= TransClass::RentPayment && transClass <= TransClass::Deposit)
        items = QStringLiteral("rent");
    else if (transClass == TransClass::MortgagePayment)
        items = QStringLiteral("mortgage");
    else
        return QString();
    return QStringLiteral("Do you want to remove associated %1 items? If not, these items will no\n"
                          "longer be associated with any transaction and will now show up as unpaid.")
        .arg(items);
}

bool reportFailure(const QString& reason)
{
    ShowMessage(QStringLiteral("The record could not be deleted, and nothing was changed.\n\n%1").arg(reason),
                QStringLiteral("Delete Failed"), PromptKind::Critical);
    return false;
}

} // namespace deletion

PaymentDeletionHook SetPaymentDeletionHook(int logType, PaymentDeletionHook hook)
{
    PaymentDeletionHook old = std::move(deletion::paymentHooks()[logType]);
    deletion::paymentHooks()[logType] = std::move(hook);
    return old;
}

LogLinesAnswer AskLogLinesQuestion(int idTransaction)
{
    int transClass = 0;
    int flags = 0;
    db_GetTransactionInfo(idTransaction, transClass, flags);
    const QString question = deletion::logLinesQuestion(transClass);
    if (question.isEmpty())
        return LogLinesAnswer::Keep;
    return AskYesNo(question, QStringLiteral("Confirm Removal")) ? LogLinesAnswer::Remove
                                                                 : LogLinesAnswer::Keep;
}

bool db_DeleteCascade(int dbType, int Id, bool Quiet, LogLinesAnswer logLines)
{
    if (logLines == LogLinesAnswer::Ask)
        logLines = dbType == dbType::Transaction ? AskLogLinesQuestion(Id) : LogLinesAnswer::Keep;
    return deletion::inOneTransaction([&] { deletion::cascade(dbType, Id, Quiet, logLines); });
}
