#pragma once
// The change broadcast: whoever writes to the database tells every open receiver what kind of
// record changed, and each receiver decides from the record-type code whether it cares.
//
// Action codes: 1 records of the type were saved or changed (also sent after the removal of one
// record), 2 records of the type were removed as a group, 3 a mortgage payment was posted for
// mortgage Id, 0 (with type 23) a mortgage pay-off charge was posted. Id is 0 except where a
// sender names one record.
#include <functional>

class UpdateReceiver {
public:
    UpdateReceiver() = default;
    UpdateReceiver(const UpdateReceiver&) = delete;
    UpdateReceiver& operator=(const UpdateReceiver&) = delete;
    // Leaves the broadcast, so a receiver destroyed while still registered is never called.
    virtual ~UpdateReceiver();

    virtual void NotifyUpdate(int dbType, int Action, int Id) = 0;
    // After the notices of one batch: a receiver that put off reloading a whole view while
    // IsDeliveringNoticeBatch() said so reloads it here, once.
    virtual void NotifyBatchEnd() {}
};

// Receivers hear notices in the order they registered (the order their screens were opened).
// Registering twice keeps the first place; unregistering an unknown receiver does nothing.
void RegisterReceiver(UpdateReceiver* receiver);
void UnregisterReceiver(UpdateReceiver* receiver);
bool IsReceiverRegistered(const UpdateReceiver* receiver);
int ReceiverCount();

// Sends a notice to every registered receiver. A receiver that throws is abandoned and the next
// one is told; nothing reaches the caller. For type 24 the configuration is reloaded first, so
// every receiver already sees the new values. While a database transaction is open the notice is
// held and sent after the outermost commit, or dropped on rollback.
void BroadcastNotifyUpdate(int dbType, int Action, int Id);

// Sends at once, bypassing the transaction hold; the database layer calls it for held notices.
void DeliverNotifyUpdate(int dbType, int Action, int Id);

// While one lives, notices given for delivery are gathered, equal ones folded into the first, and
// sent in their order when the outermost one ends; every receiver then hears NotifyBatchEnd. A
// batch commit (see Batch.h) opens one around its commit, so a rollback sends nothing.
class NoticeBatch {
public:
    NoticeBatch();
    ~NoticeBatch();
    NoticeBatch(const NoticeBatch&) = delete;
    NoticeBatch& operator=(const NoticeBatch&) = delete;
};
// True while the gathered notices of a batch are being sent.
bool IsDeliveringNoticeBatch();

// Set by the configuration record: reloads it from the Configuration row. Returns the previous one.
using ConfigurationReloader = std::function<void()>;
ConfigurationReloader SetConfigurationReloader(ConfigurationReloader reloader);

// Decides whether a notice waits: returns True when it took the notice to send later, False to
// send it now. The one in place from the start holds notices raised inside a Transaction on the
// program's connection until the outermost commit (see db_AfterCommit). Returns the previous one.
using NoticeDeferrer = std::function<bool(int dbType, int Action, int Id)>;
NoticeDeferrer SetNoticeDeferrer(NoticeDeferrer deferrer);
