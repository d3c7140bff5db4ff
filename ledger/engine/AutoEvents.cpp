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

namespace {

constexpr int AlertTextLength = 100;
constexpr int PartyDescLength = 30;

bool g_catchUpRunning = false;

SkippedRecord failedEvent(const Recordset& rs, const QString& reason)
{
    return {rs.field("IdAutoEvent").toInt(), rs.field("Description").toString(), reason};
}

// The template transaction of the event rs stands on, dated runDate.
TransactionRow templateTransaction(const Recordset& rs, const QDate& runDate)
{
    TransactionRow row;
    row.DateEffective = runDate;
    row.CheckNum = QStringLiteral("AutoEvent");
    row.DebitType = rs.field("DebitType").toInt();
    row.DebitId = rs.field("DebitID").toInt();
    row.DebitDesc = db_GetDescription(row.DebitType, row.DebitId, PartyDescLength);
    row.CreditType = rs.field("CreditType").toInt();
    row.CreditId = rs.field("CreditID").toInt();
    row.CreditDesc = db_GetDescription(row.CreditType, row.CreditId, PartyDescLength);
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

// Looks at one scheduled event of a pass: True when it ran, False when it was not due, or was
// not run and is recorded in catchUp.
bool runIfDue(const Recordset& rs, AutoEventCatchUp& catchUp, const QDate& today)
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
    QString why;
    if (!ExecuteAutoEvent(id, db_DateText(next), &why)) {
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
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (!rs->field("Enabled").toBool() || record.hasFailed(rs->field("IdAutoEvent").toInt()))
            continue;
        batch.beginRecord();
        if (runIfDue(*rs, record, today))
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
    const QString runText = db_DateText(runDate);

    Transaction tx;
    if (!tx.isActive())
        return failWith(why, databaseRefused());
    const RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM AutoEvent WHERE IdAutoEvent = ?"), {IdAutoEvent});
    if (!rs)
        return failWith(why, databaseRefused());
    if (rs->IsEOF())
        return failWith(why, QStringLiteral("no automatic event has the id %1").arg(IdAutoEvent));

    if (rs->field("EventAction").toInt() == AutoEventAction::ProcessTransaction) {
        TransactionRow row = templateTransaction(*rs, runDate);
        QString reason;
        if (!SaveTransactionRow(row, &reason))
            return failWith(why, QStringLiteral("its transaction was not stored: %1").arg(reason));
    }
    if (rs->field("Alert").toBool()) {
        const QString text =
            QStringLiteral("Auto Event Launched: %1 [%2]").arg(rs->field("Description").toString(), runText);
        if (!AddAlert(text, runText))
            return failWith(why, QStringLiteral("its alert was not stored: %1").arg(databaseRefused()));
    }
    if (!rs->setField("LastRun", runText) || !rs->Update())
        return failWith(why, databaseRefused(rs.get()));
    if (!tx.commit())
        return failWith(why, databaseRefused());
    return true;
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
