#include "TransactionRecord.h"

#include "Broadcast.h"
#include "Database.h"
#include "RecordTypes.h"
#include "FailureReason.h"
#include "FieldPositions.h"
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

// The fields a save writes, found in the table's recordset once rather than by name for each
// value of each row.
enum Column {
    DateEffective, Amount, Description, CheckNum, TaxCategory, IEN, DebitType, DebitId, DebitDesc,
    CreditType, CreditId, CreditDesc, DebitPrevBal, DebitNewBal, CreditPrevBal, CreditNewBal,
    IdLease, IdTenant, IdBuilding, IdUnit, IdMortgage, IdWorkOrder, DebitExported, CreditExported,
    Reconciled, IdLedger, Class, Flags, IdMileage, ColumnCount
};

const FieldPositions<ColumnCount>::Names& columnNames()
{
    static const FieldPositions<ColumnCount>::Names names = {
        QStringLiteral("DateEffective"), QStringLiteral("Amount"),        QStringLiteral("Description"),
        QStringLiteral("CheckNum"),      QStringLiteral("TaxCategory"),   QStringLiteral("IEN"),
        QStringLiteral("DebitType"),     QStringLiteral("DebitId"),       QStringLiteral("DebitDesc"),
        QStringLiteral("CreditType"),    QStringLiteral("CreditId"),      QStringLiteral("CreditDesc"),
        QStringLiteral("DebitPrevBal"),  QStringLiteral("DebitNewBal"),   QStringLiteral("CreditPrevBal"),
        QStringLiteral("CreditNewBal"),  QStringLiteral("IdLease"),       QStringLiteral("IdTenant"),
        QStringLiteral("IdBuilding"),    QStringLiteral("IdUnit"),        QStringLiteral("IdMortgage"),
        QStringLiteral("IdWorkOrder"),   QStringLiteral("DebitExported"), QStringLiteral("CreditExported"),
        QStringLiteral("Reconciled"),    QStringLiteral("IdLedger"),      QStringLiteral("Class"),
        QStringLiteral("Flags"),         QStringLiteral("IdMileage"),
    };
    return names;
}

// Sets a row's fields into a recordset over the whole table.
class RowWriter {
public:
    explicit RowWriter(const Recordset& rs) : m_at(rs, columnNames()) {}

    template <typename Value> bool set(Recordset& rs, Column c, const Value& value) const
    {
        return m_at.setField(rs, c, value);
    }

    // With the row as stored (nothing for a new row), a field that reads back as the value given
    // is left alone: the save writes what changed, and a Null read as 0 or '' stays Null.
    bool writeFields(Recordset& rs, const TransactionRow& row, const TransactionRow* stored) const
    {
        const auto put = [&](Column c, auto member) {
            return (stored && row.*member == stored->*member) || set(rs, c, row.*member);
        };
        // The writers that set these give a value; others leave them as they are.
        const auto putGiven = [&](Column c, auto member) {
            return !(row.*member) || (stored && row.*member == stored->*member) || set(rs, c, *(row.*member));
        };
        const Currency zero;
        using R = TransactionRow;
        bool ok = put(DateEffective, &R::DateEffective) && put(Amount, &R::Amount) &&
                  put(Description, &R::Description) && put(CheckNum, &R::CheckNum) &&
                  put(TaxCategory, &R::TaxCategory) && put(IEN, &R::IEN) && put(DebitType, &R::DebitType) &&
                  put(DebitId, &R::DebitId) && put(DebitDesc, &R::DebitDesc) && put(CreditType, &R::CreditType) &&
                  put(CreditId, &R::CreditId) && put(CreditDesc, &R::CreditDesc) &&
                  set(rs, DebitPrevBal, zero) && set(rs, DebitNewBal, zero) && set(rs, CreditPrevBal, zero) &&
                  set(rs, CreditNewBal, zero) && put(IdLease, &R::IdLease) && put(IdTenant, &R::IdTenant) &&
                  put(IdBuilding, &R::IdBuilding) && put(IdUnit, &R::IdUnit) && put(IdMortgage, &R::IdMortgage) &&
                  put(IdWorkOrder, &R::IdWorkOrder);
        if (ok && !stored)
            ok = set(rs, DebitExported, false) && set(rs, CreditExported, false);
        return ok && putGiven(Reconciled, &R::Reconciled) && putGiven(IdLedger, &R::IdLedger) &&
               putGiven(Class, &R::Class) && putGiven(Flags, &R::Flags) && putGiven(IdMileage, &R::IdMileage);
    }

private:
    FieldPositions<ColumnCount> m_at;
};

// Every reader selects and sorts by DateValue(DateEffective); a row without a date would drop
// out of every ledger.
bool hasValidDate(const TransactionRow& row, QString* why)
{
    return row.DateEffective.isValid() || failWith(why, QStringLiteral("the transaction has no valid date"));
}

// Writes the row into the row rs has begun (stored: nothing) or stands on (stored: that row as
// read before the save) and tells of it; a refused row is dropped from rs.
bool storeRow(Recordset& rs, const RowWriter& writer, TransactionRow& row, int id,
              const TransactionRow* stored, QString* why)
{
    const bool isNew = !stored;
    if (!writer.writeFields(rs, row, stored) || !rs.Update()) {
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
    std::optional<TransactionRow> stored;
    if (!target.added)
        stored = ReadTransactionRow(*target.rs);
    return storeRow(*target.rs, RowWriter(*target.rs), row, target.id, stored ? &*stored : nullptr, why);
}

struct TransactionAppender::Table {
    RecordsetPtr rs;
    RowWriter writer;
};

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
    if (!m_table) {
        RecordsetPtr rs = db_OpenForAppend(QStringLiteral("Transactions"));
        if (!rs) {
            failed.error = db_LastError();
            return failWith(why, failed.reason());
        }
        const RowWriter writer(*rs);
        m_table = std::make_unique<Table>(Table{std::move(rs), writer});
    }
    Recordset& rs = *m_table->rs;
    if (!rs.AddNew() || !rs.setField(QStringLiteral("IdTransaction"), id)) {
        failed.error = rs.lastError().isEmpty() ? db_LastError() : rs.lastError();
        rs.CancelUpdate();
        return failWith(why, failed.reason());
    }
    return storeRow(rs, m_table->writer, row, id, nullptr, why);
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
