#pragma once
// The ledger row (table Transactions, record type 10): one movement of Amount on one date from
// its debit (From) party to its credit (To) party. A party is an account (1) or a tenant (5); an
// id of 0 means the party was typed as free text and only its description is stored. Class and
// Flags mark the rows made by the special payment screens; RecordTypes.h names their values.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class Recordset;

struct TransactionRow {
    int IdTransaction = 0; // 0: a new row, which takes its id from the common counter
    QDate DateEffective;
    Currency Amount;
    QString Description;
    QString CheckNum;
    QString TaxCategory; // the category's name as text; it may no longer be a category
    int IEN = 0;         // the category's class when the row was saved
    int DebitType = 0;
    int DebitId = 0;
    QString DebitDesc;
    int CreditType = 0;
    int CreditId = 0;
    QString CreditDesc;
    // Read only: a save writes the export marks False on a new row and leaves them on an old one.
    bool DebitExported = false;
    bool CreditExported = false;
    // Written only by the writers that set them; left empty, a new row keeps the table's default
    // and an old row its value. Read back, an empty field gives 0 or False.
    std::optional<bool> Reconciled;
    std::optional<int> IdLedger;
    std::optional<int> Class;
    std::optional<int> Flags;
    std::optional<int> IdMileage;
    int IdLease = 0;
    int IdTenant = 0;
    int IdBuilding = 0;
    int IdUnit = 0;
    int IdMortgage = 0;
    int IdWorkOrder = 0;

    int transClass() const { return Class.value_or(0); }
    int flags() const { return Flags.value_or(0); }
};

// The row rs stands on. A date text that is no date gives an invalid DateEffective.
TransactionRow ReadTransactionRow(const Recordset& rs);
// The row with this id; nothing when there is none or it cannot be read.
std::optional<TransactionRow> LoadTransactionRow(int IdTransaction);

// Stores the row: an id of 0 adds a new row with a new id (IdTransaction then holds it), an id
// that names a row writes the fields whose value differs from the row as read back (so an empty
// field read as 0 or '' and given so stays empty), and one that names none adds a row keeping it.
// The four balance fields are always written 0. Then broadcasts (10, 1, 0), held until the commit when a
// Transaction is open. A row without a valid date, or one the database refuses, is not stored
// (an old row stays as it was) and the result is False with the reason in *why.
bool SaveTransactionRow(TransactionRow& row, QString* why = nullptr);

// New rows one after another on one table opened for appending, for a catch-up that posts many:
// the table and its defaults are read once, not once a row. Each row is stored as
// SaveTransactionRow stores a row with id 0; a row the database refuses is dropped from the
// table's pending row, so the next one starts clean (also after its savepoint was rolled back).
class TransactionAppender {
public:
    TransactionAppender();
    ~TransactionAppender();
    TransactionAppender(const TransactionAppender&) = delete;
    TransactionAppender& operator=(const TransactionAppender&) = delete;

    bool append(TransactionRow& row, QString* why = nullptr);

private:
    struct Table; // the table opened for appending, and where its fields are
    std::unique_ptr<Table> m_table;
};

// The screen that edits a transaction, chosen by its class and flags.
enum class TransactionEditor { TransactionScreen, RentPayment, MortgagePayment };

// One line of the rule: a row of this class, with these flags (nullopt: any), opens on editor.
struct TransactionEditorRule {
    int transClass;
    std::optional<int> flags;
    TransactionEditor editor;
};
// The rule in the order it is read; the first line that matches decides, and a row no line
// matches opens on the transaction screen.
const std::vector<TransactionEditorRule>& TransactionEditorRules();
TransactionEditor TransactionEditorFor(int transClass, int flags);
// The editor of the stored row; a missing row (class and flags 0) opens on the transaction screen.
TransactionEditor TransactionEditorForId(int IdTransaction);
