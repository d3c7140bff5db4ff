#include "AutoEvents.h"

#include "AutoEventSchedule.h"
#include "Batch.h"
#include "Clock.h"
#include "Database.h"
#include "Descriptions.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "FailureReason.h"
#include "TransactionRecord.h"

#include <QPair>

namespace {

constexpr int AlertTextLength = 100;
constexpr int PartyDescLength = 30;

bool g_catchUpRunning = false;

SkippedRecord failedEvent(const Recordset& rs, const QString& reason)
{
    return {rs.field("IdAutoEvent").toInt(), rs.field("Description").toString(), reason};
}

// What the firings of one pass share: the transaction table opened for appending once, and the
// parties' descriptions looked up once (nothing in a pass changes them).
class EventPosting {
public:
    QString description(int type, int id)
    {
        const QPair<int, int> key(type, id);
        auto it = m_descriptions.constFind(key);
        if (it == m_descriptions.constEnd())
            it = m_descriptions.insert(key, db_GetDescription(type, id, PartyDescLength));
        return *it;
    }
    TransactionAppender transactions;

private:
    QHash<QPair<int, int>, QString> m_descriptions;
};

// The template transaction of the event rs stands on, dated runDate.
TransactionRow templateTransaction(const Recordset& rs, const QDate& runDate, EventPosting& posting)
{
    TransactionRow row;
    row.DateEffective = runDate;
    row.CheckNum = QStringLiteral("AutoEvent");
    row.DebitType = rs.field("DebitType").toInt();
    row.DebitId = rs.field("DebitID").toInt();
    row.DebitDesc = posting.description(row.DebitType, row.DebitId);
    row.CreditType = rs.field("CreditType").toInt();
    row.CreditId = rs.field("CreditID").toInt();
    row.CreditDesc = posting.description(row.CreditType, row.CreditId);
    row.Amount = rs.field("Amount").toCurrency();
    row.TaxCategory = rs.field("TaxCategory").toString();
    row.IEN = rs.field("IEN").toInt();
    row.Description = rs.field("Description").toString();
    row.IdMortgage = rs.field("IdMortgage").toInt();
    row.IdTenant = rs.field("IdTenant").toInt();
    row.IdBuilding = rs.field("IdBuilding").toInt();
    row.IdUnit = rs.field("IdUnit").toInt();
    row.IdLease = rs.field("IdLease").toInt();
    row.IdWorkOrder = rs.field("IdWorkOrder").toInt();
    return row;
}

// Fires the event rs stands on, dated runDate, inside tx, which the caller opened before it read
// the event: its transaction, its alert, its LastRun, then the commit.
bool fireEvent(Transaction& tx, Recordset& rs, const QDate& runDate, EventPosting& posting, QString* why)
{
    if (!tx.isActive())
        return failWith(why, databaseRefused());
    const QString runText = db_DateText(runDate);
    if (rs.field("EventAction").toInt() == AutoEventAction::ProcessTransaction) {
        TransactionRow row = templateTransaction(rs, runDate, posting);
        QString reason;
        if (!posting.transactions.append(row, &reason))
            return failWith(why, QStringLiteral("its transaction was not stored: %1").arg(reason));
    }
    if (rs.field("Alert").toBool()) {
        const QString text =
            QStringLiteral("Auto Event Launched: %1 [%2]").arg(rs.field("Description").toString(), runText);
        if (!AddAlert(text, runText))
            return failWith(why, QStringLiteral("its alert was not stored: %1").arg(databaseRefused()));
    }
    if (!rs.setField("LastRun", runText) || !rs.Update()) {
        const QString reason = databaseRefused(&rs);
        rs.CancelUpdate(); // a pass moving on must not save it after all
        return failWith(why, reason);
    }
    if (!tx.commit())
        return failWith(why, databaseRefused());
    return true;
}

// Looks at one scheduled event of a pass: True when it ran, False when it was not due, or was
// not run and is recorded in catchUp.
bool runIfDue(Recordset& rs, AutoEventCatchUp& catchUp, const QDate& today, EventPosting& posting)
{
    const int id = rs.field("IdAutoEvent").toInt();
    const DbValue intervalType = rs.field("IntervalType").value();
    const DbValue intervalPeriod = rs.field("IntervalPeriod").value();
    const QString problem = AutoEventIntervalProblem(intervalType, intervalPeriod);
    if (!problem.isEmpty()) {
        catchUp.failed.append(failedEvent(rs, problem));
        return false;
    }
    const QString lastRunText = rs.field("LastRun").toString().trimmed();
    const QDate lastRun = db_ParseDate(lastRunText);
    if (!lastRunText.isEmpty() && !lastRun.isValid()) {
        catchUp.failed.append(
            failedEvent(rs, QStringLiteral("its last run date \"%1\" is no date").arg(lastRunText)));
        return false;
    }
    const QDate next = NextAutoEventRun(intervalType.toInt(), intervalPeriod.toInt(), lastRun, today);
    if (!next.isValid() || next > today)
        return false;
    const auto earlier = catchUp.ranOn.constFind(id);
    if (earlier != catchUp.ranOn.constEnd() && next <= *earlier) {
        catchUp.failed.append(
            failedEvent(rs, QStringLiteral("its last run date went back to %1 after it had run for %2")
                                .arg(db_DateText(lastRun), db_DateText(*earlier))));
        return false;
    }
    // The pass read the event's row just now, and nothing in the pass changes it: it is fired
    // from the values in hand.
    QString why;
    Transaction tx;
    if (!fireEvent(tx, rs, next, posting, &why)) {
        catchUp.failed.append(failedEvent(rs, why));
        return false;
    }
    catchUp.ranOn.insert(id, next);
    return true;
}

// The runs since the last commit were rolled back: the pass stops, and the next catch-up runs
// them again.
bool batchFailed(AutoEventCatchUp& catchUp, const Batch& batch)
{
    catchUp.failed.append({0, QString(), batch.lastError()});
    return false;
}

} // namespace

bool AutoEventCatchUp::hasFailed(int IdAutoEvent) const
{
    for (const SkippedRecord& event : failed) {
        if (event.id == IdAutoEvent)
            return true;
    }
    return false;
}

bool RunScheduledAutoEvents(AutoEventCatchUp* catchUp)
{
    AutoEventCatchUp ownRecord;
    AutoEventCatchUp& record = catchUp ? *catchUp : ownRecord;
    const RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM AutoEvent WHERE EventType = ?"),
                                             {AutoEventType::Scheduled}, true);
    if (!rs) {
        if (!record.hasFailed(0))
            record.failed.append(
                {0, QString(),
                 QStringLiteral("the automatic events could not be read (%1)").arg(db_LastError())});
        return false;
    }
    const QDate today = Clock::today();
    bool ran = false;
    // Many events to a commit, each in a savepoint of its own, so a failing one rolls back alone.
    Batch batch;
    EventPosting posting;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!rs->field("Enabled").toBool() || record.hasFailed(rs->field("IdAutoEvent").toInt()))
            continue;
        batch.beginRecord();
        if (runIfDue(*rs, record, today, posting))
            ran = true;
        if (!batch.endRecord())
            return batchFailed(record, batch);
    }
    if (!batch.commit())
        return batchFailed(record, batch);
    db_CloseRecordset(*rs);
    return ran;
}

SkippedRecords RunAutoEventCatchUp(const std::function<void()>& betweenPasses)
{
    // Cleared however the loop is left, so a failing yield cannot block every later catch-up.
    const BusyGuard running(g_catchUpRunning);
    if (!running.held())
        return {};
    AutoEventCatchUp catchUp;
    while (RunScheduledAutoEvents(&catchUp)) {
        if (betweenPasses)
            betweenPasses();
    }
    return catchUp.failed;
}

SkippedRecords RunTriggeredAutoEvents(int PartyType, int PartyId, const QString& Category)
{
    SkippedRecords failed;
    if (PartyId == 0)
        return failed;
    const QString category = Category.trimmed();
    const RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM AutoEvent WHERE EventType = ?"),
                                             {AutoEventType::Triggered});
    if (!rs) {
        failed.append({0, QString(),
                       QStringLiteral("the automatic events could not be read (%1)").arg(db_LastError())});
        return failed;
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!rs->field("Enabled").toBool() || rs->field("TriggerType").toInt() != PartyType ||
            rs->field("TriggerID").toInt() != PartyId ||
            rs->field("TriggerTaxCategory").toString().trimmed().compare(category, Qt::CaseInsensitive) != 0)
            continue;
        QString why;
        if (!ExecuteAutoEvent(rs->field("IdAutoEvent").toInt(), QString(), &why))
            failed.append(failedEvent(*rs, why));
    }
    db_CloseRecordset(*rs);
    return failed;
}

bool ExecuteAutoEvent(int IdAutoEvent, const QString& RunDate, QString* why)
{
    const QDate runDate = RunDate.trimmed().isEmpty() ? Clock::today() : db_ParseDate(RunDate);
    if (!runDate.isValid())
        return failWith(why, QStringLiteral("the run date \"%1\" is no date").arg(RunDate));

    Transaction tx;
    if (!tx.isActive())
        return failWith(why, databaseRefused());
    const RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM AutoEvent WHERE IdAutoEvent = ?"), {IdAutoEvent});
    if (!rs)
        return failWith(why, databaseRefused());
    if (rs->IsEOF())
        return failWith(why, QStringLiteral("no automatic event has the id %1").arg(IdAutoEvent));
    EventPosting posting;
    return fireEvent(tx, *rs, runDate, posting, why);
}

bool AddAlert(const QString& Description, const QString& EntryDate)
{
    if (Description.isEmpty())
        return true;
    QString text = Description.left(AlertTextLength);
    // Never keep half of a character that needs two code units.
    if (text.size() == AlertTextLength && text.back().isHighSurrogate())
        text.chop(1);
    const QString date = EntryDate.isEmpty() ? db_DateText(Clock::today()) : EntryDate;
    return db_Execute(QStringLiteral("INSERT INTO Alerts (EntryDate,Description) VALUES (?,?)"),
                      {date, text});
}

namespace {
const SkippedWording& autoEventWording()
{
    static const SkippedWording wording{
        QStringLiteral("Automatic Events"),
        QStringLiteral("These automatic events were not run and were left as they were:\n"),
        QStringLiteral("The list of automatic events"),
        QStringLiteral("Automatic event %1"),
        QStringLiteral("\"%1\""),
        QStringLiteral("."),
        QStringLiteral("\n\nCorrect them on the automatic event screen; they are tried again at the next update."),
    };
    return wording;
}
} // namespace

QString FailedAutoEventsMessage(const SkippedRecords& failed)
{
    return SkippedRecordsMessage(failed, autoEventWording());
}

void ReportFailedAutoEvents(const SkippedRecords& failed)
{
    ReportSkippedRecords(failed, autoEventWording());
}
