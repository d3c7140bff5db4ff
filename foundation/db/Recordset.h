#pragma once
// A recordset as the suite's code expects it from a client-side cursor: the whole result is read
// into memory when it opens (no read lock stays behind, the rows packed as RowStore keeps them),
// navigation is in memory, and changes go back to the one base table by its hidden rowid.
//
//   auto rs = db_OpenRecordset("SELECT * FROM Tenant WHERE LastName = ?", {name});
//   if (rs && rs->RecordCount() > 0) {
//       for (; !rs->IsEOF(); rs->MoveNext())
//           list << rs->field("LastName").toString();
//   }
//   rs->MoveFirst();
//   rs->setField("Status", "Current");     // converted by the field's kind; false + lastError()
//   rs->Update();                          // when the value does not fit
//
//   auto add = db_OpenForAppend("RentLog");   // loads no rows
//   add->AddNew();
//   add->setField("IdRentLog", db_NextId());
//   add->Update();                         // inserts only the fields set, so defaults apply
//
// Fields are found by name without regard to case. Where a join gives two columns the same name,
// both are named "Table.Column" ("Unit.Notes", "Building.Notes"). A recordset over a join, a
// compound select, a GROUP BY or DISTINCT is read-only. Moving off a changed row saves it, as the
// old cursor did; Close() and CancelUpdate() drop unsaved changes.
#include "DbValue.h"
#include "RowStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class Recordset;
struct RecordsetShape;

struct FieldInfo {
    QString name; // as the caller finds it ("Rent", "Unit.Notes", "Result")
    FieldKind kind = FieldKind::Empty;
    int definedSize = 0; // characters of a VARCHAR(n); 0 for other kinds
    QString baseTable;   // the table the column comes from; empty for an expression
    QString baseColumn;  // the column's name in that table
    bool writable = false;
};

// A view of one field of the current row; read it at once, it follows the recordset's position.
class Field {
public:
    Field() = default;
    bool isValid() const { return m_rs != nullptr; }
    QString name() const;
    FieldKind kind() const;
    int type() const { return static_cast<int>(kind()); } // the ADO code (3, 5, 6, 7, 11, 202, 203)
    int definedSize() const;

    // Each read as DbValue would convert the value; a value as loaded is read where it lies.
    DbValue value() const; // Null when not on a row or the field does not exist
    bool isNull() const;
    QString toString() const; // dates as "mm/dd/yyyy", Booleans "True"/"False", Null ""
    int toInt() const { return static_cast<int>(toInt64()); }
    int64_t toInt64() const;
    double toDouble() const;
    Currency toCurrency() const;
    bool toBool() const;
    QDate toDate() const { return ref().toDate(); }

private:
    friend class Recordset;
    Field(const Recordset* rs, int index) : m_rs(rs), m_index(index) {}
    const DbValue& ref() const;
    int storedRow() const; // the row of the value as loaded or saved; -1 for any other
    static const DbValue& nullValue();
    const Recordset* m_rs = nullptr;
    int m_index = -1;
};

// Told of every read of a field by a name the recordset lacks, with the statement it came from.
// Programs install none (the read gives Null); the test programs install one that fails the test.
// A write to such a name is no read: setField gives False and says so in lastError().
using MissingFieldHandler = std::function<void(const QString& field, const QString& source)>;
// Installs a handler and returns the previous one.
MissingFieldHandler SetMissingFieldHandler(MissingFieldHandler handler);

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool IsOpen() const { return m_open; }
    void Close(); // drops unsaved changes; harmless on a closed recordset

    int RecordCount() const { return static_cast<int>(m_order.size()); }
    // EOF and BOF are macros of the C library, hence the names.
    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    // 1-based position of the current row; 0 at BOF, EOF or on a closed recordset.
    int AbsolutePosition() const;
    bool SetAbsolutePosition(int position);
    // The rowid of the current row in its table, for a result of one table; 0 off a row or else.
    int64_t RowId() const { return onRow() ? m_rowids[size_t(m_order[size_t(m_pos)])] : 0; }

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const FieldInfo& fieldInfo(int index) const { return m_fields.at(index); }
    const std::vector<FieldInfo>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when there is none
    int fieldIndex(const char* name) const;    // the same, for a name written in the code (UTF-8)
    // For a read of a field the recordset may lack (an optional column): ask first.
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // A name the recordset does not have gives an empty field that reads as Null, and is told to
    // the missing-field handler: asking for it is a programming error the test programs fail on.
    Field field(const QString& name) const;
    Field field(const char* name) const;
    Field field(int index) const { return index >= 0 && index < FieldCount() ? Field(this, index) : Field(); }
    // What field number index shows now (a change not yet saved included), without a copy; Null
    // when there is no such field or no current row. Valid until the recordset moves or changes.
    const DbValue& value(int index) const { return currentValue(index); }
    Field operator[](const QString& name) const { return field(name); }
    Field operator[](const char* name) const { return field(name); }

    // Writes a value into the current row (or the row begun by AddNew), converted by the field's
    // kind: text to numbers in the C locale, "" to 0 for numbers, Null to False for Booleans.
    // False, with lastError() naming the field, when the value cannot be converted, a text is
    // longer than its field's size, the field is an expression or the recordset is read-only.
    bool setField(const QString& name, const DbValue& value);
    bool setField(const char* name, const DbValue& value);
    bool setField(int index, const DbValue& value);
    bool setField(const QString& name, const QDate& date); // "mm/dd/yyyy"; Null when invalid
    bool setField(const char* name, const QDate& date);
    bool setField(int index, const QDate& date);

    bool AddNew();       // begins a new row; fields are Null until set
    bool Update();       // writes the changed fields; false and lastError() on failure
    void CancelUpdate(); // drops the changes of the current row (and a row begun by AddNew)
    bool Delete();       // deletes the current row; it stays current until the next move
    bool IsUpdatable() const { return !m_baseTable.isEmpty() && !m_readsOnly; }
    // For a writer of many rows through one recordset (opened for appending): with False, a row
    // added takes the place of the one added before it, so the recordset does not grow with the
    // rows written. The row just added stays current and readable. Rows read are always kept.
    void SetKeepAddedRows(bool keep) { m_keepAddedRows = keep; }
    bool IsEditing() const { return m_edit != EditMode::None; }
    bool IsAdding() const { return m_edit == EditMode::Add; } // a row begun by AddNew

    // In-memory sort: "LastName, FirstName DESC"; stable, texts without regard to case, Null first
    // when ascending, dates by date. An empty text restores the order of the result. Moves first.
    bool Sort(const QString& keys);
    QString SortText() const { return m_sortText; }
    // Finds the first row from the current one (or from the first with fromFirst) whose field
    // equals the value (texts without regard to case); stays there, or at EOF when none.
    bool Find(const QString& fieldName, const DbValue& value, bool fromFirst = false);
    // Runs the statement again and moves to the first row; false when it fails.
    bool Requery();

    QString Source() const { return m_sql; }
    QString BaseTable() const { return m_baseTable; }
    QString lastError() const { return m_error; }

private:
    friend class Field;
    friend class Connection;
    enum class EditMode { None, Edit, Add };

    // readsOnly: a statement that would change the database in any way is refused (see
    // Connection::openReadOnly) and the rows read cannot be written back.
    bool load(Connection* connection, const QString& sql, const DbParams& params, bool readsOnly = false);
    void nameFields();
    bool onRow() const;
    const DbValue& cell(int row, int column) const { return m_cells.read(row, column); }
    // The row whose stored value a read of the column gives: -1 when there is no current row, the
    // field does not exist, or a change not yet saved decides what it reads.
    int storedRow(int column) const
    {
        // Unsigned, so that one comparison rules out a negative position or column too.
        return m_edit == EditMode::None && !m_currentDeleted && size_t(unsigned(m_pos)) < m_order.size() &&
                       unsigned(column) < unsigned(m_cells.columns())
                   ? m_order[size_t(m_pos)]
                   : -1;
    }
    // The current row's value, or a pending change; inline for the common case of a plain walk.
    const DbValue& currentValue(int column) const
    {
        const int row = storedRow(column);
        return row >= 0 ? m_cells.read(row, column) : otherValue(column);
    }
    const DbValue& otherValue(int column) const;
    bool prepareMove();
    void resetEdit();
    bool fail(const QString& message);
    bool refuseChange(); // closes, with the refusal of a statement that would change the database
    int namedIndex(const QString& name) const;
    int namedIndex(const char* name) const;

    Connection* m_connection = nullptr;
    uint64_t m_generation = 0; // the connection's open count when the rows were read
    bool writesBelongHere();
    bool m_open = false;
    QString m_sql;
    DbParams m_params;
    bool m_readsOnly = false;
    QString m_baseTable;
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_byName;    // lower-case name to index
    QHash<QString, int> m_exactName; // the names as given, for the usual exact spelling
    QHash<QByteArray, int> m_utf8Name; // the same in UTF-8, for names written in the code
    RowStore m_cells;
    std::vector<int64_t> m_rowids;
    std::vector<int> m_order;     // the rows in their present order
    std::vector<int> m_loadOrder; // the order of the result, for an empty Sort
    int m_pos = -1;               // index into m_order; -1 BOF, size EOF
    bool m_currentDeleted = false;
    EditMode m_edit = EditMode::None;
    std::vector<std::optional<DbValue>> m_pending;
    QString m_sortText;
    QString m_error;
    // Adding rows: the statement last built (for the same set of fields it is reused), and the
    // table's defaults, which fill the new row's other fields without reading it back.
    bool insertRow();
    bool updateRow();
    bool loadDefaults();
    std::vector<bool> m_insertMask;
    QString m_insertSql;
    std::vector<bool> m_rowMask; // the fields of the row being added, and their values
    DbParams m_rowParams;
    DbParams m_rowValues; // a row added as the table gave it back, kept between rows for its room
    std::vector<AddedRows::Cell> m_addedCells;
    std::vector<bool> m_updateMask;
    QString m_updateSql;
    std::shared_ptr<RecordsetShape> m_shape; // what the statement's columns were found to be
    mutable size_t m_namedReads = 0; // fields read by name on the current row so far
    bool m_keepAddedRows = true;
    int m_lastAdded = -1; // the row added last
    int m_defaultsState = 0; // 0 not read, 1 plain literals, 2 read the row back instead
    std::vector<DbValue> m_defaults;
};

using RecordsetPtr = std::unique_ptr<Recordset>;

inline const DbValue& Field::ref() const
{
    return m_rs ? m_rs->currentValue(m_index) : nullValue();
}
inline int Field::storedRow() const
{
    return m_rs ? m_rs->storedRow(m_index) : -1;
}
inline DbValue Field::value() const
{
    const int row = storedRow();
    return row >= 0 ? m_rs->m_cells.value(row, m_index) : ref();
}
inline bool Field::isNull() const
{
    const int row = storedRow();
    return row >= 0 ? m_rs->m_cells.isNullAt(row, m_index) : ref().isNull();
}
inline int64_t Field::toInt64() const
{
    const int row = storedRow();
    return row >= 0 ? m_rs->m_cells.int64At(row, m_index) : ref().toInt64();
}
inline double Field::toDouble() const
{
    const int row = storedRow();
    return row >= 0 ? m_rs->m_cells.doubleAt(row, m_index) : ref().toDouble();
}
inline Currency Field::toCurrency() const
{
    const int row = storedRow();
    return row >= 0 ? m_rs->m_cells.currencyAt(row, m_index) : ref().toCurrency();
}
inline bool Field::toBool() const
{
    const int row = storedRow();
    return row >= 0 ? m_rs->m_cells.boolAt(row, m_index) : ref().toBool();
}
