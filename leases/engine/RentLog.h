#pragma once
// The rent log of a lease: the one writer of its lines, the balance fields summed from it, and
// the small lease and unit lookups the lease screens share.
#include "Currency.h"
#include "Recordset.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

// Writes one rent log line: the row IdRentLog names, or a new row under a fresh id when that is
// 0 or no row has it; IdRentLog then holds the new id. DatePosted is a date text in any stored
// form and is written as "mm/dd/yyyy". An Amount of 0 writes nothing and gives IdRentLog back.
// False, and nothing changed, when the date is no date or the database refuses the row; why
// (when given) then says what went wrong.
bool SaveRentLog(int IdLease, int IdTransaction, const QString& DatePosted, int Class,
                 const QString& Category, Currency Amount, const QString& Description, int Flags,
                 int& IdRentLog, QString* why = nullptr);

// Where the fields of a line sit in a RentLog recordset.
struct RentLogColumns {
    explicit RentLogColumns(const Recordset& rs);
    int IdRentLog, IdLease, IdTransaction, DatePosted, Class, Category, Amount, Description, Flags;
};

// Adds new pending or paid lines one after another on one open table, for a writer of many
// lines (the posting walk; one appender serves a whole catch-up, so the table is opened and its
// defaults read once). A line rolled back with its record's savepoint leaves the appender as
// good as new. An Amount of 0 writes nothing and sets *id to 0; otherwise *id gets the new row's
// id. False when the database refuses the row (why says why).
class RentLogAppender {
public:
    bool append(int IdLease, int IdTransaction, const QDate& DatePosted, int Class, const QString& Category,
                Currency Amount, const QString& Description, int Flags, QString* why = nullptr,
                int* id = nullptr);

private:
    std::unique_ptr<Recordset> m_table;
    std::optional<RentLogColumns> m_columns;
};

// Sets the nine balance fields of the Lease row rs stands on from its rent log and its deposit
// transactions; does not call Update. False when a sum cannot be read or a field not written
// (the caller then cancels the row's changes).
bool UpdateLeaseBalances(Recordset& rs, QString* why = nullptr);

// Recomputes and stores the balance fields of the lease with this id, and the grade of its rent
// from its due date, without posting anything: every writer of its rent log calls it inside the
// transaction of its write, so the screens and reports never show sums the log no longer holds.
// A lease no row has changes nothing. False, with the row left as it was, when the database
// refuses the sums or the row.
bool StoreLeaseBalances(int IdLease, QString* why = nullptr);

// The lease's tenant and unit and the unit's building; 0 for whatever is missing.
void GetLeaseRefs(int IdLease, int& IdTenant, int& IdUnit, int& IdBuilding);

// The unit's rent; 0 when the unit is missing or has no rent.
Currency GetUnitRent(int IdUnit);
