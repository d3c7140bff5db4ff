#pragma once
// The states a lease moves through (Pending, Contracted, MTM, WTW, Notice, Expired, Broken), the
// grade of its rent, and the step of its next due date when a scheduled rent line is paid.
#include "LeaseDates.h"

#include <QDate>
#include <QString>
#include <optional>

class Recordset;

// Settles the Status of the Lease row rs stands on for Day (and DateRenewed for a lease that
// renews itself). When the state changes, or Force is set, the unit's and the tenant's status
// follow it at once (with their change notices) and the new state goes into the row. Does not
// call Update. A date the rules need that is empty or no date leaves the lease as it was for
// that day and gives False with the reason; so does a status the database refuses.
bool UpdateLeaseState(Recordset& rs, const QDate& Day, bool Force, QString* why = nullptr);

// Where the fields the state machine reads sit in a Lease recordset, and what it last read from
// them: the posting walk finds them once and settles the state for every day it walks without
// looking them up by name again, parsing a date or working out the term's end only when the
// row's text has changed. One object serves one walk over one row, in which the state machine
// alone changes the fields it reads: after a day on which no rule changed anything it knows the
// last day on which none can, and settles the days up to it without reading the row.
struct LeaseStateFields {
    explicit LeaseStateFields(const Recordset& rs);
    int Status, TermType, Term, ExpireOption, DateActive, DateRenewed, DateVacating, IdUnit, IdTenant;
    LeaseDates::DateMemo active, renewed, vacating;
    struct TermEnd {
        QDate renewed;
        QString termType;
        int term = 0;
        QDate end;
    };
    std::optional<TermEnd> termEnd;
    struct Quiet {
        QDate from;
        std::optional<QDate> until; // none: no rule changes anything on any later day
    };
    std::optional<Quiet> quiet;
};
bool UpdateLeaseState(Recordset& rs, LeaseStateFields& fields, const QDate& Day, bool Force,
                      QString* why = nullptr);

// Grades RentStatus of the row from the days since DateNextDue: "n/a" for an ended lease, then
// "Eviction", "Warning", "Late" past EvictDays, NoticeDays, OneTimeDays, "OK" before the due
// date, "Due" otherwise. An unreadable due date leaves the grade as it was. Does not call Update.
void UpdateRentStatus(Recordset& rs);

// Moves the lease's DateNextDue on by one rent interval and, with PostOptionCredit, writes the
// lease's option credit line when it has an option. With Notify, tells the open screens. A
// missing lease changes nothing. False, with everything left as it was, when the due date is no
// date or the database refuses a write.
bool AdvanceLeaseDueDate(int IdLease, bool PostOptionCredit, bool Notify, QString* why = nullptr);

// Undoes one AdvanceLeaseDueDate when a paid scheduled rent line is released: DateNextDue goes
// back by one rent interval (to the released line's own due day when stepping on from it gives
// the stored date, so a day a short month clamped comes back whole), and with
// ReverseOptionCredit a lease with an option gets a line taking one option credit back. A
// missing lease changes nothing. False, with everything left as it was, when the due date is
// no date or the database refuses a write.
bool RetreatLeaseDueDate(int IdLease, const QDate& ReleasedDue, bool ReverseOptionCredit, QString* why = nullptr);

// True for the states in which a lease runs and owes its charges.
bool IsRunningLeaseState(const QString& status);
