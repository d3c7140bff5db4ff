#include "LeasePosting.h"

#include "Batch.h"
#include "Clock.h"
#include "Database.h"
#include "Descriptions.h"
#include "FailureReason.h"
#include "LeaseDates.h"
#include "LeaseState.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "RentLog.h"

#include <optional>

namespace {

// One run of the engine over one lease row. Each step that can fail says why and stops the run;
// the caller then drops the row's changes and rolls the transaction back.
class LeaseRun {
public:
    LeaseRun(Recordset& rs, RentLogAppender& lines, bool rollForward, bool reprocess, QString* why)
        : m_rs(rs), m_stateFields(rs), m_f(rs), m_rollForward(rollForward), m_reprocess(reprocess), m_why(why),
          m_lines(lines)
    {
    }

    bool run()
    {
        m_idLease = m_rs.field(m_f.IdLease).toInt();
        m_interval = termInterval(m_rs.field(m_stateFields.TermType).toString());
        m_due = LeaseDates::readDate(m_rs.field(m_f.DateNextDue).value());
        if ((m_rollForward || m_reprocess) && !m_due)
            return dueDateMissing();

        const QDate endDay = m_rollForward ? *m_due : Clock::today();
        QDate updated;
        if (!startDay(updated))
            return false;
        const std::optional<int> dayCount = LeaseDates::shortDaySpan(updated, endDay);
        if (!dayCount)
            return failWith(m_why,
                            QStringLiteral("the %1 days from its last update (%2) to %3 are more than one "
                                           "update can walk (at most 32,767)")
                                .arg(updated.daysTo(endDay))
                                .arg(db_DateText(updated), db_DateText(endDay)));
        if (m_due) {
            m_cursor = *m_due;
            m_discountDay = m_due->addDays(-m_rs.field(m_f.DiscountDays).toInt());
            m_oneTimeFeeDay = m_due->addDays(m_rs.field(m_f.OneTimeDays).toInt());
            m_dailyFeeStart = m_due->addDays(m_rs.field(m_f.DailyDays).toInt());
        }
        if (*dayCount >= 1) {
            for (int i = 1; i <= *dayCount; ++i) {
                if (!walk(updated.addDays(i)))
                    return false;
            }
            if (!m_rs.setField(m_f.DateUpdated, endDay))
                return failWith(m_why, databaseRefused(&m_rs));
        }
        if (!UpdateLeaseBalances(m_rs, m_why))
            return false;
        UpdateRentStatus(m_rs);
        return true;
    }

private:
    bool dueDateMissing()
    {
        return failWith(m_why, QStringLiteral("its next due date \"%1\" is not a date")
                                   .arg(m_rs.field(m_f.DateNextDue).toString()));
    }

    // The day before the first walked day: DateUpdated, or for a lease never posted a month
    // before its start; Reprocess goes back to a month before the next due date. The new value
    // goes into the row at once, so it is kept even when no day is walked.
    bool startDay(QDate& updated)
    {
        const QString stored = m_rs.field(m_f.DateUpdated).toString().trimmed();
        if (stored.isEmpty()) {
            const std::optional<QDate> active = LeaseDates::readDate(m_rs.field(m_stateFields.DateActive).value());
            if (!active)
                return failWith(m_why, QStringLiteral("its start date \"%1\" is not a date")
                                           .arg(m_rs.field(m_stateFields.DateActive).toString()));
            updated = active->addMonths(-1);
        } else if (m_reprocess) {
            updated = m_due->addMonths(-1);
        } else {
            const std::optional<QDate> last = LeaseDates::readDate(m_rs.field(m_f.DateUpdated).value());
            if (!last)
                return failWith(m_why,
                                QStringLiteral("its last update date \"%1\" is not a date").arg(stored));
            updated = *last;
            return true;
        }
        return m_rs.setField(m_f.DateUpdated, updated) || failWith(m_why, databaseRefused(&m_rs));
    }

    bool walk(const QDate& day)
    {
        if (!UpdateLeaseState(m_rs, m_stateFields, day, false, m_why))
            return false;
        if (!running())
            return true;
        if (!m_due)
            return dueDateMissing();

        while (m_cursor.daysTo(day) > 1) {
            // Each step starts from the last one, so month-end clamping carries on.
            const QDate next = LeaseDates::nextDue(m_cursor, m_interval);
            if (!next.isValid() || next <= m_cursor)
                return failWith(
                    m_why,
                    QStringLiteral("its due dates cannot be stepped on from %1").arg(db_DateText(m_cursor)));
            m_cursor = next;
        }
        m_day = day;
        m_dayText.clear();
        if (day == m_cursor) {
            if (!post(RentLogClass::Rent, QStringLiteral("Rent"), amount(m_f.Rent), "Rent due " + dayText(),
                      RentLogFlags::AdvancesDueDate))
                return false;
            if (m_rs.field(m_f.Subs).toBool() && !post(RentLogClass::Subsidy, QStringLiteral("Rent Subsidy"),
                                                       amount(m_f.SubsAmt), "Subsidy due " + dayText()))
                return false;
        }
        if (m_rollForward && day == m_discountDay &&
            !post(RentLogClass::Rent, QStringLiteral("Rent Discount"), -amount(m_f.Discount),
                  "Discount for rent due " + db_DateText(m_cursor)))
            return false;
        if (day == m_oneTimeFeeDay) {
            if (!post(RentLogClass::Rent, QStringLiteral("Late Fee"), amount(m_f.OneTimeFee),
                      QStringLiteral("Late Fee")))
                return false;
            // Armed again for the period the cursor stands on now.
            m_oneTimeFeeDay = m_cursor.addDays(m_rs.field(m_f.OneTimeDays).toInt());
        }
        if (m_dailyFeeStart.daysTo(day) > 0 && !post(RentLogClass::Rent, QStringLiteral("Late Fee"),
                                                     amount(m_f.DailyFee), QStringLiteral("Late Fee")))
            return false;
        return true;
    }

    // Whether the state settled for the day is one that owes charges; the text is judged again
    // only when it has changed.
    bool running()
    {
        const DbValue& status = m_rs.value(m_stateFields.Status);
        if (!m_statusSeen || !(*m_statusSeen == status)) {
            m_statusSeen = status;
            m_running = IsRunningLeaseState(m_rs.field(m_stateFields.Status).toString());
        }
        return m_running;
    }

    // The walked day as "mm/dd/yyyy", made only on the days something is posted.
    const QString& dayText()
    {
        if (m_dayText.isEmpty())
            m_dayText = db_DateText(m_day);
        return m_dayText;
    }

    // Amounts are read from the row at the moment of posting.
    Currency amount(int field) const { return m_rs.field(field).toCurrency(); }

    // One pending line dated the walked day; an amount of 0 writes none.
    bool post(int lineClass, const QString& category, Currency amount, const QString& description,
              int flags = 0)
    {
        return m_lines.append(m_idLease, 0, m_day, lineClass, category, amount, description,
                              flags, m_why);
    }

    // The other fields the run reads, found once; a name the row lacks is told as any read is.
    struct Fields {
        explicit Fields(const Recordset& rs)
            : IdLease(find(rs, "IdLease")), DateNextDue(find(rs, "DateNextDue")),
              DateUpdated(find(rs, "DateUpdated")), DiscountDays(find(rs, "DiscountDays")),
              OneTimeDays(find(rs, "OneTimeDays")), DailyDays(find(rs, "DailyDays")), Rent(find(rs, "Rent")),
              Subs(find(rs, "Subs")), SubsAmt(find(rs, "SubsAmt")), Discount(find(rs, "Discount")),
              OneTimeFee(find(rs, "OneTimeFee")), DailyFee(find(rs, "DailyFee"))
        {
        }
        static int find(const Recordset& rs, const char* name)
        {
            const int index = rs.fieldIndex(name);
            if (index < 0)
                rs.field(name);
            return index;
        }
        int IdLease, DateNextDue, DateUpdated, DiscountDays, OneTimeDays, DailyDays, Rent, Subs, SubsAmt,
            Discount, OneTimeFee, DailyFee;
    };

    Recordset& m_rs;
    LeaseStateFields m_stateFields;
    const Fields m_f;
    const bool m_rollForward;
    const bool m_reprocess;
    QString* m_why;
    TermInterval m_interval = TermInterval::Months;
    std::optional<QDate> m_due;
    QDate m_cursor, m_discountDay, m_oneTimeFeeDay, m_dailyFeeStart, m_day;
    QString m_dayText;
    int m_idLease = 0;
    std::optional<DbValue> m_statusSeen;
    bool m_running = false;
    RentLogAppender& m_lines;
};

bool g_catchUpRunning = false;

} // namespace

namespace {
bool postLease(Recordset& rs, RentLogAppender& lines, bool RollForward, bool Reprocess, QString* why)
{
    Transaction tx;
    if (!tx.isActive())
        return failWith(why, databaseRefused());
    LeaseRun run(rs, lines, RollForward, Reprocess, why);
    const bool ran = run.run();
    if (!ran || !rs.Update()) {
        if (ran)
            failWith(why, databaseRefused(&rs));
        rs.CancelUpdate(); // the row in memory as it was; the guard rolls the database back
        return false;
    }
    return tx.commit() || failWith(why, databaseRefused());
}
} // namespace

bool PostLeaseCharges(Recordset& rs, bool RollForward, bool Reprocess, QString* why)
{
    RentLogAppender lines;
    return postLease(rs, lines, RollForward, Reprocess, why);
}

namespace {
// Runs the engine on the one lease row the statement selects; no row does nothing.
bool postSelectedLease(const QString& sql, int key, RentLogAppender& lines, bool rollForward, bool reprocess,
                       QString* why)
{
    const RecordsetPtr rs = db_OpenRecordset(sql, {key});
    if (!rs)
        return failWith(why, databaseRefused());
    return rs->RecordCount() == 0 || postLease(*rs, lines, rollForward, reprocess, why);
}

QString leaseLabel(int idLease)
{
    int idUnit = 0, idTenant = 0;
    QStringList parts;
    if (db_GetLeaseUnitTenant(idLease, idUnit, idTenant)) {
        for (const QString& part :
             {db_GetDescription(dbType::Tenant, idTenant), db_GetDescription(dbType::Unit, idUnit)})
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
    }
    return parts.isEmpty() ? QStringLiteral("Lease %1").arg(idLease) : parts.join(QStringLiteral(" - "));
}
} // namespace

bool PostLeaseChargesById(int IdLease, bool RollForward, bool Reprocess, QString* why)
{
    if (IdLease == 0)
        return true;
    RentLogAppender lines;
    return postSelectedLease(QStringLiteral("SELECT * FROM Lease WHERE IdLease = ?"), IdLease, lines, RollForward,
                             Reprocess, why);
}

SkippedRecords PostAllLeaseCharges()
{
    SkippedRecords skipped;
    const BusyGuard running(g_catchUpRunning);
    if (!running.held())
        return skipped;
    // Each lease is read afresh just before its run: a screen told of an earlier lease's changes
    // may have brought a later lease up to date meanwhile, and a stale row would post its days
    // twice. Rows are taken by their place in the table, so every row is run once.
    const RecordsetPtr leases =
        db_OpenRecordset(QStringLiteral("SELECT rowid AS RowNumber, IdLease FROM Lease"));
    if (!leases)
        skipped.append({0, QString(), databaseRefused()});
    // Many leases to a commit, each in a savepoint of its own, so a failing one rolls back alone.
    // One rent log appender for the pass: the table is opened and its defaults read once.
    Batch batch;
    RentLogAppender lines;
    for (; leases && !leases->IsEOF(); leases->MoveNext()) {
        QString why;
        batch.beginRecord();
        if (!postSelectedLease(QStringLiteral("SELECT * FROM Lease WHERE rowid = ?"),
                               leases->field("RowNumber").toInt(), lines, false, false, &why))
            skipped.append({leases->field("IdLease").toInt(), QString(), why.isEmpty() ? databaseRefused() : why});
        if (!batch.endRecord())
            skipped.append({0, QString(), batch.lastError()});
    }
    if (!batch.commit())
        skipped.append({0, QString(), batch.lastError()});
    return skipped;
}

namespace {
const SkippedWording& leaseWording()
{
    static const SkippedWording wording{
        QStringLiteral("Lease Update"),
        QStringLiteral("These leases could not be brought up to date and were left as they were:\n"),
        QStringLiteral("The list of leases"),
        QStringLiteral("Lease %1"),
        QStringLiteral("%1"),
        QStringLiteral("."),
        QStringLiteral("\n\nCorrect them on the lease screen; they are brought up to date at the next update."),
    };
    return wording;
}
} // namespace

QString SkippedLeasesMessage(const SkippedRecords& skipped)
{
    // Leases are named by tenant and unit as they stand when the message is written.
    SkippedRecords named = skipped;
    for (SkippedRecord& lease : named) {
        if (lease.id != 0 && lease.label.trimmed().isEmpty())
            lease.label = leaseLabel(lease.id);
    }
    return SkippedRecordsMessage(named, leaseWording());
}

void ReportSkippedLeases(const SkippedRecords& skipped)
{
    if (!skipped.isEmpty())
        ShowMessage(SkippedLeasesMessage(skipped), leaseWording().title, PromptKind::Warning);
}
