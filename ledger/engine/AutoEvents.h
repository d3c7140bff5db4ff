#pragma once
// Automatic events (table AutoEvent, record type 19): rules that post a transaction built from
// the event's template fields, write an alert line, or both. A scheduled event fires on its
// calendar and is caught up one period per pass, each run dated at its own scheduled date; a
// triggered event fires when a transaction is posted for its party under its category. Every
// firing moves the event's LastRun to the run's date, and is one database transaction: its
// transaction, its alert and its LastRun are stored together or not at all.
#include "Batch.h"
#include "SkippedRecords.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>


// What the passes of one catch-up share. An event that failed or was refused is not looked at
// again; an event whose next run would not be later than its run earlier in the same catch-up is
// refused, so a catch-up ends even when something keeps setting a LastRun back.
struct AutoEventCatchUp {
    SkippedRecords failed;
    QHash<int, QDate> ranOn;
    // The transaction the passes write in: committed once it has run a quarter of a second,
    // before a yield between passes that may run events (db_BatchMayYield), and at the end.
    Batch batch;

    bool hasFailed(int IdAutoEvent) const;
};

// One pass over the enabled scheduled events, in the database's order: runs each event that is
// due once, dated at its scheduled date (today for an event that never fired). An event whose
// interval is unsound, whose LastRun is no date or whose firing fails is left as it was, added to
// catchUp's failures, and the pass goes on with the next event. True when at least one event ran.
// Without catchUp the pass keeps its own record, which is dropped at its end.
bool RunScheduledAutoEvents(AutoEventCatchUp* catchUp = nullptr);

// The automatic-event loop of the daily catch-up: passes until one runs nothing, calling
// betweenPasses after every pass that ran something (the caller yields to the event loop there,
// once db_BatchMayYield has committed the passes' open batch).
// It always ends, since every run moves its event on and every failing event is dropped. Returns
// the events that were not run and why, each once. A call made while the loop is already running
// (from a notice or a yield) returns at once with nothing.
SkippedRecords RunAutoEventCatchUp(const std::function<void()>& betweenPasses = {});

// Fires every enabled triggered event that watches this party (1 account, 5 tenant; id 0, a
// party typed as free text, watches nothing) and this category (blanks trimmed, letter case
// ignored), each dated today. Called by the payment screens once for each side of the transaction
// they save. Returns the events whose firing failed, which left nothing behind; the others ran.
SkippedRecords RunTriggeredAutoEvents(int PartyType, int PartyId, const QString& Category);

// Fires one event on RunDate ("mm/dd/yyyy"; empty means today): with EventAction 1 posts its
// template transaction (then broadcasts (10, 1, 0)), with Alert set writes "Auto Event Launched:
// <Description> [<date>]" as an alert of that date, and sets LastRun to the date. All of it is one
// transaction: False, with the reason in *why and nothing changed, when RunDate is no date, the id
// names no event or the database refuses a write.
bool ExecuteAutoEvent(int IdAutoEvent, const QString& RunDate = QString(), QString* why = nullptr);

// Writes one alert line: nothing for an empty description; the description is cut to 100
// characters, EntryDate empty means today. The values are bound, so any text is stored as it is.
bool AddAlert(const QString& Description, const QString& EntryDate = QString());

// One message naming every event that was not run and why; empty when the list is.
QString FailedAutoEventsMessage(const SkippedRecords& failed);
// Shows that message once through the prompt hook; nothing when the list is empty.
void ReportFailedAutoEvents(const SkippedRecords& failed);
