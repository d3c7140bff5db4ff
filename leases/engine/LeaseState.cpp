#include "LeaseState.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "FailureReason.h"
#include "LeaseDates.h"
#include "RecordTypes.h"
#include "RentLog.h"
#include "Status.h"

namespace {

// The running state a lease's TermType gives.
QString runningStateFor(const QString& termType)
{
    if (termType == TermType::MTM)
        return LeaseStatus::MTM;
    if (termType == TermType::WTW)
        return LeaseStatus::WTW;
    return LeaseStatus::Contracted;
}

bool isEnded(const QString& status)
{
    return status == LeaseStatus::Expired || status == LeaseStatus::Broken;
}

// A date field the rules need; False with the reason when it holds no date.
bool needDate(const Field& field, LeaseDates::DateMemo& memo, const char* meaning, QDate& day, QString* why)
{
    const std::optional<QDate>& read = memo.read(field.value());
    if (!read)
        return failWith(why, QStringLiteral("%1 \"%2\" is not a date").arg(QLatin1String(meaning), field.toString()));
    day = *read;
    return true;
}

bool needDate(const Field& field, const char* meaning, QDate& day, QString* why)
{
    LeaseDates::DateMemo once;
    return needDate(field, once, meaning, day, why);
}

} // namespace

bool IsRunningLeaseState(const QString& status)
{
    return status == LeaseStatus::Contracted || status == LeaseStatus::MTM || status == LeaseStatus::WTW ||
           status == LeaseStatus::Notice;
}

LeaseStateFields::LeaseStateFields(const Recordset& rs)
    : Status(rs.fieldIndex("Status")), TermType(rs.fieldIndex("TermType")), Term(rs.fieldIndex("Term")),
      ExpireOption(rs.fieldIndex("ExpireOption")), DateActive(rs.fieldIndex("DateActive")),
      DateRenewed(rs.fieldIndex("DateRenewed")), DateVacating(rs.fieldIndex("DateVacating")),
      IdUnit(rs.fieldIndex("IdUnit")), IdTenant(rs.fieldIndex("IdTenant"))
{
}

bool UpdateLeaseState(Recordset& rs, const QDate& Day, bool Force, QString* why)
{
    LeaseStateFields fields(rs);
    return UpdateLeaseState(rs, fields, Day, Force, why);
}

bool UpdateLeaseState(Recordset& rs, LeaseStateFields& f, const QDate& Day, bool Force, QString* why)
{
    // A walk settles the state for every day: on a day no rule can change it, nothing is read.
    if (!Force && f.quiet && Day >= f.quiet->from && (!f.quiet->until || Day <= *f.quiet->until))
        return true;
    f.quiet.reset();
    std::optional<QDate> quietUntil;

    const QString oldState = rs.field(f.Status).toString();
    const QString termType = rs.field(f.TermType).toString();
    QString state = oldState;

    if (state == LeaseStatus::Pending) {
        QDate active;
        if (!needDate(rs.field(f.DateActive), f.active, "its start date", active, why))
            return false;
        if (active <= Day)
            state = runningStateFor(termType);
        else
            quietUntil = active.addDays(-1);
    }

    QDate renewedTo; // a new term begins here when the lease renews itself
    if (state == LeaseStatus::Contracted || state == LeaseStatus::MTM || state == LeaseStatus::WTW) {
        QDate renewed;
        if (!needDate(rs.field(f.DateRenewed), f.renewed, "its renewal date", renewed, why))
            return false;
        if (rs.field(f.Term).isNull())
            return failWith(why, QStringLiteral("its term is empty"));
        const int term = rs.field(f.Term).toInt();
        if (!f.termEnd || f.termEnd->renewed != renewed || f.termEnd->term != term ||
            f.termEnd->termType != termType)
            f.termEnd = LeaseStateFields::TermEnd{renewed, termType, term,
                                                  LeaseDates::termEnd(renewed, termType, term)};
        const QDate end = f.termEnd->end;
        if (Day > end) {
            const QString option = rs.field(f.ExpireOption).toString();
            if (option == ExpireOption::WTW)
                state = LeaseStatus::WTW;
            else if (option == ExpireOption::MTM)
                state = LeaseStatus::MTM;
            else if (option == ExpireOption::Renew)
                renewedTo = end;
            else if (option == ExpireOption::Expire)
                state = LeaseStatus::Expired;
        } else {
            state = runningStateFor(termType);
            quietUntil = end;
        }
    }

    if (state == LeaseStatus::Notice) {
        QDate vacating;
        if (!needDate(rs.field(f.DateVacating), f.vacating, "its vacating date", vacating, why))
            return false;
        if (vacating < Day)
            state = LeaseStatus::Expired;
        else
            quietUntil = vacating;
    }

    const bool statusFollows = Force || state != oldState;
    if (!statusFollows && !renewedTo.isValid())
        f.quiet = LeaseStateFields::Quiet{Day, quietUntil};
    if (statusFollows) {
        // Unit and tenant together or neither; their notices wait for the commit.
        Transaction tx;
        const bool ended = isEnded(state);
        if (!db_SetUnitStatus(rs.field(f.IdUnit).toInt(),
                              ended ? UnitStatus::Available : UnitStatus::Leased) ||
            !db_SetTenantStatus(rs.field(f.IdTenant).toInt(),
                                ended ? TenantStatus::Archived : TenantStatus::Current) ||
            !tx.commit())
            return failWith(why, databaseRefused());
    }
    if (renewedTo.isValid() && !rs.setField(f.DateRenewed, renewedTo))
        return failWith(why, databaseRefused(&rs));
    return !statusFollows || rs.setField(f.Status, state) || failWith(why, databaseRefused(&rs));
}

void UpdateRentStatus(Recordset& rs)
{
    QString grade;
    if (isEnded(rs.field("Status").toString())) {
        grade = RentStatus::NA;
    } else {
        const std::optional<QDate> due = LeaseDates::readDate(rs.field("DateNextDue").value());
        const std::optional<int> daysLate =
            due ? LeaseDates::shortDaySpan(*due, Clock::today()) : std::nullopt;
        if (!daysLate)
            return;
        if (*daysLate > rs.field("EvictDays").toInt())
            grade = RentStatus::Eviction;
        else if (*daysLate > rs.field("NoticeDays").toInt())
            grade = RentStatus::Warning;
        else if (*daysLate > rs.field("OneTimeDays").toInt())
            grade = RentStatus::Late;
        else if (*daysLate < 0)
            grade = RentStatus::OK;
        else
            grade = RentStatus::Due;
    }
    rs.setField("RentStatus", grade);
}

namespace {
// One rent interval on (steps 1) or back (steps -1) from the stored due date, with the option
// credit written or taken back in the same transaction.
bool moveLeaseDueDate(int IdLease, int steps, const QDate& releasedDue, bool optionCredit, bool notify,
                      QString* why)
{
    Transaction tx;
    const RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral(
            "SELECT IdLease, TermType, DateNextDue, \"Option\", OptionCredit FROM Lease WHERE IdLease = ?"),
        {IdLease});
    if (!rs)
        return failWith(why, databaseRefused());
    const bool found = rs->RecordCount() > 0;
    bool hasOption = false;
    Currency credit;
    if (found) {
        QDate due;
        if (!needDate(rs->field("DateNextDue"), "its next due date", due, why))
            return false;
        hasOption = rs->field("Option").toBool();
        credit = rs->field("OptionCredit").toCurrency();
        const TermInterval interval = termInterval(rs->field("TermType").toString());
        QDate next = LeaseDates::addIntervals(due, interval, steps);
        if (steps < 0 && releasedDue.isValid() && LeaseDates::nextDue(releasedDue, interval) == due)
            next = releasedDue;
        if (!rs->setField("DateNextDue", next) || !rs->Update()) {
            failWith(why, databaseRefused(rs.get()));
            rs->CancelUpdate();
            return false;
        }
    }
    rs->Close();
    if (optionCredit && hasOption) {
        int idRentLog = 0;
        const bool back = steps < 0;
        if (!SaveRentLog(IdLease, 0, db_DateText(Clock::today()), RentLogClass::OptionCredit,
                         QStringLiteral("Option Credit"), back ? -credit : credit,
                         back ? QStringLiteral("Option Credit taken back") : QStringLiteral("Option Credit"), 0,
                         idRentLog, why))
            return false;
    }
    if (notify)
        BroadcastNotifyUpdate(dbType::Lease, 1, IdLease);
    return tx.commit() || failWith(why, databaseRefused());
}
} // namespace

bool AdvanceLeaseDueDate(int IdLease, bool PostOptionCredit, bool Notify, QString* why)
{
    return moveLeaseDueDate(IdLease, 1, QDate(), PostOptionCredit, Notify, why);
}

bool RetreatLeaseDueDate(int IdLease, const QDate& ReleasedDue, bool ReverseOptionCredit, QString* why)
{
    return moveLeaseDueDate(IdLease, -1, ReleasedDue, ReverseOptionCredit, false, why);
}
