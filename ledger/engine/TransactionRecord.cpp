#include "TransactionRecord.h"

#include "Broadcast.h"
#include "Database.h"
#include "RecordTypes.h"
#include "FailureReason.h"
#include "RowSave.h"

TransactionRow ReadTransactionRow(const Recordset& rs)
{
    TransactionRow row;
    row.IdTransaction = rs.field("IdTransaction").toInt();
    row.DateEffective = db_ParseDate(rs.field("DateEffective").toString());
    row.Amount = rs.field("Amount").toCurrency();
    row.Description = rs.field("Description").toString();
    row.CheckNum = rs.field("CheckNum").toString();
    row.TaxCategory = rs.field("TaxCategory").toString();
    row.IEN = rs.field("IEN").toInt();
    row.DebitType = rs.field("DebitType").toInt();
    row.DebitId = rs.field("DebitId").toInt();
    row.DebitDesc = rs.field("DebitDesc").toString();
    row.CreditType = rs.field("CreditType").toInt();
    row.CreditId = rs.field("CreditId").toInt();
    row.CreditDesc = rs.field("CreditDesc").toString();
    row.DebitExported = rs.field("DebitExported").toBool();
    row.CreditExported = rs.field("CreditExported").toBool();
    row.Reconciled = rs.field("Reconciled").toBool();
    row.IdLedger = rs.field("IdLedger").toInt();
    row.Class = rs.field("Class").toInt();
    row.Flags = rs.field("Flags").toInt();
    row.IdMileage = rs.field("IdMileage").toInt();
    row.IdLease = rs.field("IdLease").toInt();
    row.IdTenant = rs.field("IdTenant").toInt();
    row.IdBuilding = rs.field("IdBuilding").toInt();
    row.IdUnit = rs.field("IdUnit").toInt();
    row.IdMortgage = rs.field("IdMortgage").toInt();
    row.IdWorkOrder = rs.field("IdWorkOrder").toInt();
    return row;
}

std::optional<TransactionRow> LoadTransactionRow(int IdTransaction)
{
    const RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT * FROM Transactions WHERE IdTransaction = ?"), {IdTransaction});
    if (!rs || rs->IsEOF())
        return std::nullopt;
    return ReadTransactionRow(*rs);
}

namespace {

bool writeFields(Recordset& rs, const TransactionRow& row, bool isNew)
{
    const Currency zero;
    bool ok = rs.setField("DateEffective", row.DateEffective) && rs.setField("Amount", row.Amount) &&
              rs.setField("Description", row.Description) && rs.setField("CheckNum", row.CheckNum) &&
              rs.setField("TaxCategory", row.TaxCategory) && rs.setField("IEN", row.IEN) &&
              rs.setField("DebitType", row.DebitType) && rs.setField("DebitId", row.DebitId) &&
              rs.setField("DebitDesc", row.DebitDesc) && rs.setField("CreditType", row.CreditType) &&
              rs.setField("CreditId", row.CreditId) && rs.setField("CreditDesc", row.CreditDesc) &&
              rs.setField("DebitPrevBal", zero) && rs.setField("DebitNewBal", zero) &&
              rs.setField("CreditPrevBal", zero) && rs.setField("CreditNewBal", zero) &&
              rs.setField("IdLease", row.IdLease) && rs.setField("IdTenant", row.IdTenant) &&
              rs.setField("IdBuilding", row.IdBuilding) && rs.setField("IdUnit", row.IdUnit) &&
              rs.setField("IdMortgage", row.IdMortgage) && rs.setField("IdWorkOrder", row.IdWorkOrder);
    if (ok && isNew)
        ok = rs.setField("DebitExported", false) && rs.setField("CreditExported", false);
    if (ok && row.Reconciled)
        ok = rs.setField("Reconciled", *row.Reconciled);
    if (ok && row.IdLedger)
        ok = rs.setField("IdLedger", *row.IdLedger);
    if (ok && row.Class)
        ok = rs.setField("Class", *row.Class);
    if (ok && row.Flags)
        ok = rs.setField("Flags", *row.Flags);
    if (ok && row.IdMileage)
        ok = rs.setField("IdMileage", *row.IdMileage);
    return ok;
}

} // namespace

namespace {

// Every reader selects and sorts by DateValue(DateEffective); a row without a date would drop
// out of every ledger.
bool hasValidDate(const TransactionRow& row, QString* why)
{
    return row.DateEffective.isValid() || failWith(why, QStringLiteral("the transaction has no valid date"));
}

// Writes the row into the row rs has begun or stands on and tells of it; a refused row is
// dropped from rs.
bool storeRow(Recordset& rs, TransactionRow& row, int id, bool isNew, QString* why)
{
    if (!writeFields(rs, row, isNew) || !rs.Update()) {
        const QString reason = databaseRefused(&rs);
        rs.CancelUpdate();
        return failWith(why, reason);
    }
    row.IdTransaction = id;
    if (isNew)
        row.DebitExported = row.CreditExported = false;
    BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
    return true;
}

} // namespace

bool SaveTransactionRow(TransactionRow& row, QString* why)
{
    if (row.IdTransaction == 0) {
        TransactionAppender one;
        return one.append(row, why);
    }
    if (!hasValidDate(row, why))
        return false;
    const RowForSave target = db_OpenRowForSave(QStringLiteral("Transactions"), QStringLiteral("IdTransaction"),
                                                row.IdTransaction, MissingRow::KeepId);
    if (!target.rs)
        return failWith(why, target.reason());
    return storeRow(*target.rs, row, target.id, target.added, why);
}

TransactionAppender::TransactionAppender() = default;
TransactionAppender::~TransactionAppender() = default;

bool TransactionAppender::append(TransactionRow& row, QString* why)
{
    if (!hasValidDate(row, why))
        return false;
    // As a save of a new row: the id first, then the row begun under it.
    RowForSave failed;
    const int id = db_NextId();
    if (id == 0) {
        failed.noId = true;
        failed.error = db_LastError();
        return failWith(why, failed.reason());
    }
    if (!m_table)
        m_table = db_OpenForAppend(QStringLiteral("Transactions"));
    if (!m_table) {
        failed.error = db_LastError();
        return failWith(why, failed.reason());
    }
    if (!m_table->AddNew() || !m_table->setField(QStringLiteral("IdTransaction"), id)) {
        failed.error = m_table->lastError().isEmpty() ? db_LastError() : m_table->lastError();
        m_table->CancelUpdate();
        return failWith(why, failed.reason());
    }
    return storeRow(*m_table, row, id, true, why);
}

const std::vector<TransactionEditorRule>& TransactionEditorRules()
{
    // Deposit refunds and charges carry a rent log line that the transaction screen keeps equal
    // to the row, so they open there; other deposits are rent payment screen rows.
    static const std::vector<TransactionEditorRule> rules = {
        {TransClass::RentPayment, std::nullopt, TransactionEditor::RentPayment},
        {TransClass::SubsidyPayment, std::nullopt, TransactionEditor::RentPayment},
        {TransClass::Deposit, TransFlags::DepositRefund, TransactionEditor::TransactionScreen},
        {TransClass::Deposit, TransFlags::DepositCharge, TransactionEditor::TransactionScreen},
        {TransClass::Deposit, std::nullopt, TransactionEditor::RentPayment},
        {TransClass::MortgagePayment, std::nullopt, TransactionEditor::MortgagePayment},
    };
    return rules;
}

TransactionEditor TransactionEditorFor(int transClass, int flags)
{
    for (const TransactionEditorRule& rule : TransactionEditorRules()) {
        if (rule.transClass == transClass && (!rule.flags || *rule.flags == flags))
            return rule.editor;
    }
    return TransactionEditor::TransactionScreen;
}

TransactionEditor TransactionEditorForId(int IdTransaction)
{
    int transClass = 0;
    int flags = 0;
    db_GetTransactionInfo(IdTransaction, transClass, flags);
    return TransactionEditorFor(transClass, flags);
}
