#include "AutoEvents.h"

#include "AutoEventSchedule.h"
#include "Batch.h"
#include "Clock.h"
#include "Database.h"
#include "Descriptions.h"
#include "FieldPositions.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "FailureReason.h"
#include "TransactionRecord.h"

#include <QPair>
#include <optional>

namespace {

constexpr int AlertTextLength = 100;
constexpr int PartyDescLength = 30;

bool g_catchUpRunning = false;

// The fields of an event that a firing reads, found once per recordset: a pass reads them all
// for every event.
enum EventColumn {
    IdAutoEvent, Description, Enabled, IntervalType, IntervalPeriod, LastRun, EventAction, Alert,
    DebitType, DebitID, CreditType, CreditID, Amount, TaxCategory, IEN, IdMortgage, IdTenant,
    IdBuilding, IdUnit, IdLease, IdWorkOrder, EventRowId, EventColumnCount
};
using EventFields = FieldPositions<EventColumnCount>;

const EventFields::Names& eventColumnNames()
{
    static const EventFields::Names names = {
        QStringLiteral("IdAutoEvent"), QStringLiteral("Description"), QStringLiteral("Enabled"),
        QStringLiteral("IntervalType"), QStringLiteral("IntervalPeriod"), QStringLiteral("LastRun"),
        QStringLiteral("EventAction"), QStringLiteral("Alert"), QStringLiteral("DebitType"),
        QStringLiteral("DebitID"), QStringLiteral("CreditType"), QStringLiteral("CreditID"),
        QStringLiteral("Amount"), QStringLiteral("TaxCategory"), QStringLiteral("IEN"),
        QStringLiteral("IdMortgage"), QStringLiteral("IdTenant"), QStringLiteral("IdBuilding"),
        QStringLiteral("IdUnit"), QStringLiteral("IdLease"), QStringLiteral("IdWorkOrder"),
        QStringLiteral("EventRowId"),
    };
    return names;
}

// An event read for firing carries its row's place, where its LastRun is written back.
QString eventsWhere(const QString& condition)
{
    return QStringLiteral("SELECT *, _rowid_ AS EventRowId FROM AutoEvent WHERE ") + condition;
}

// The event a recordset stands on.
class EventRow {
public:
    explicit EventRow(const Recordset& rs) : m_rs(rs), m_at(rs, eventColumnNames()) {}
    Field operator[](EventColumn c) const { return m_at.field(m_rs, c); }

private:
    const Recordset& m_rs;
    EventFields m_at;
};

SkippedRecord failedEvent(const EventRow& event, const QString& reason)
{
    return {event[IdAutoEvent].toInt(), event[Description].toString(), reason};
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

// The template transaction of the event, dated runDate.
TransactionRow templateTransaction(const EventRow& event, const QDate& runDate, EventPosting& posting)
{
    TransactionRow row;
    row.DateEffective = runDate;
    row.CheckNum = QStringLiteral("AutoEvent");
    row.DebitType = event[DebitType].toInt();
    row.DebitId = event[DebitID].toInt();
    row.DebitDesc = posting.description(row.DebitType, row.DebitId);
    row.CreditType = event[CreditType].toInt();
    row.CreditId = event[CreditID].toInt();
    row.CreditDesc = posting.description(row.CreditType, row.CreditId);
    row.Amount = event[Amount].toCurrency();
    row.TaxCategory = event[TaxCategory].toString();
    row.IEN = event[IEN].toInt();
    row.Description = event[Description].toString();
    row.IdMortgage = event[IdMortgage].toInt();
    row.IdTenant = event[IdTenant].toInt();
    row.IdBuilding = event[IdBuilding].toInt();
    row.IdUnit = event[IdUnit].toInt();
    row.IdLease = event[IdLease].toInt();
    row.IdWorkOrder = event[IdWorkOrder].toInt();
    return row;
}

enum class Firing { Fired, Failed, Moved };

// Moves the event's LastRun to runText, but only from the value the firing was read with: under
// the write lock of tx, so of two programs catching up at once only the first fires a period.
Firing claimRun(const EventRow& event, const QString& runText, QString* why)
{
    const DbValue rowId = event[EventRowId].value();
    if (!db_Execute(QStringLiteral("UPDATE AutoEvent SET LastRun = ? WHERE _rowid_ = ? AND LastRun IS ?"),
                    {runText, rowId, event[LastRun].value()})) {
        failWith(why, databaseRefused());
        return Firing::Failed;
    }
    if (db_RowsAffected() > 0)
        return Firing::Fired;
    if (db_GetResult(QStringLiteral("SELECT 1 FROM AutoEvent WHERE _rowid_ = ?"), {rowId}).isNull()) {
        failWith(why, databaseRefusedWith(QStringLiteral(
                          "The row was deleted by another program; it cannot be saved.")));
        return Firing::Failed;
    }
    return Firing::Moved;
}

// Fires the event, dated runDate, inside tx, which the caller opened: its LastRun, its
// transaction, its alert, then the commit. An event whose LastRun another program moved since it
// was read is left to that program (Moved), and nothing is written.
Firing fireEvent(Transaction& tx, const EventRow& event, const QDate& runDate, EventPosting& posting,
                 QString* why)
{
    const auto failed = [why](const QString& reason) {
        failWith(why, reason);
        return Firing::Failed;
    };
    if (!tx.isActive())
        return failed(databaseRefused());
    const QString runText = db_DateText(runDate);
    if (const Firing claimed = claimRun(event, runText, why); claimed != Firing::Fired)
        return claimed;
    if (event[EventAction].toInt() == AutoEventAction::ProcessTransaction) {
        TransactionRow row = templateTransaction(event, runDate, posting);
        QString reason;
        if (!posting.transactions.append(row, &reason))
            return failed(QStringLiteral("its transaction was not stored: %1").arg(reason));
    }
    if (event[Alert].toBool()) {
        const QString text =
            QStringLiteral("Auto Event Launched: %1 [%2]").arg(event[Description].toString(), runText);
        if (!AddAlert(text, runText))
            return failed(QStringLiteral("its alert was not stored: %1").arg(databaseRefused()));
    }
    if (!tx.commit())
        return failed(databaseRefused());
    return Firing::Fired;
}

// Looks at one scheduled event of a pass: True when it ran, False when it was not due, when
// another program ran it first, or when it was not run and is recorded in catchUp.
bool runIfDue(const EventRow& event, AutoEventCatchUp& catchUp, const QDate& today, EventPosting& posting)
{
    const int id = event[IdAutoEvent].toInt();
    const DbValue intervalType = event[IntervalType].value();
    const DbValue intervalPeriod = event[IntervalPeriod].value();
    const QString problem = AutoEventIntervalProblem(intervalType, intervalPeriod);
    if (!problem.isEmpty()) {
        catchUp.failed.append(failedEvent(event, problem));
        return false;
    }
    const QString lastRunText = event[LastRun].toString().trimmed();
    const QDate lastRun = db_ParseDate(lastRunText);
    if (!lastRunText.isEmpty() && !lastRun.isValid()) {
        catchUp.failed.append(
            failedEvent(event, QStringLiteral("its last run date \"%1\" is no date").arg(lastRunText)));
        return false;
    }
    const QDate next = NextAutoEventRun(intervalType.toInt(), intervalPeriod.toInt(), lastRun, today);
    if (!next.isValid() || next > today)
        return false;
    const auto earlier = catchUp.ranOn.constFind(id);
    if (earlier != catchUp.ranOn.constEnd() && next <= *earlier) {
        catchUp.failed.append(
            failedEvent(event, QStringLiteral("its last run date went back to %1 after it had run for %2")
                                .arg(db_DateText(lastRun), db_DateText(*earlier))));
        return false;
    }
    // Fired from the values the pass read; another program may have fired it since (fireEvent).
    QString why;
    Transaction tx;
    const Firing fired = fireEvent(tx, event, next, posting, &why);
    if (fired == Firing::Failed)
        catchUp.failed.append(failedEvent(event, why));
    if (fired != Firing::Fired)
        return false;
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
    std::optional<AutoEventCatchUp> ownRecord;
    if (!catchUp)
        ownRecord.emplace();
    AutoEventCatchUp& record = catchUp ? *catchUp : *ownRecord;
    const RecordsetPtr rs =
        db_OpenRecordset(eventsWhere(QStringLiteral("EventType = ?")), {AutoEventType::Scheduled});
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
    Batch& batch = record.batch;
    EventPosting posting;
    const EventRow event(*rs);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!event[Enabled].toBool() || record.hasFailed(event[IdAutoEvent].toInt()))
            continue;
        batch.beginRecord();
        if (runIfDue(event, record, today, posting))
            ran = true;
        if (!batch.endRecord())
            return batchFailed(record, batch);
    }
    // A catch-up's passes go on in its batch; a pass on its own commits now.
    if (!catchUp && !batch.commit())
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
    if (!catchUp.batch.commit())
        batchFailed(catchUp, catchUp.batch);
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
            failed.append(failedEvent(EventRow(*rs), why));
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
        db_OpenRecordset(eventsWhere(QStringLiteral("IdAutoEvent = ?")), {IdAutoEvent});
    if (!rs)
        return failWith(why, databaseRefused());
    if (rs->IsEOF())
        return failWith(why, QStringLiteral("no automatic event has the id %1").arg(IdAutoEvent));
    EventPosting posting;
    // Read under the write lock, so no other program can have moved it since.
    return fireEvent(tx, EventRow(*rs), runDate, posting, why) == Firing::Fired;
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
