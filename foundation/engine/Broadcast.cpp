#include "Broadcast.h"

#include "Database.h"

#include <QDebug>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {
// Inside a transaction on the program's connection, a notice waits for the outermost commit (and
// goes with a rollback), so no receiver reloads rows that may yet be undone.
bool holdUntilCommit(int dbType, int Action, int Id)
{
    if (!db_InTransaction())
        return false;
    db_AfterCommit([=] { DeliverNotifyUpdate(dbType, Action, Id); });
    return true;
}

struct Notice {
    int dbType, Action, Id;
    bool operator==(const Notice&) const = default;
};

struct BroadcastState {
    std::vector<UpdateReceiver*> receivers;
    int gathering = 0; // open NoticeBatch objects
    bool deliveringBatch = false;
    std::vector<Notice> gathered;
    ConfigurationReloader reloader;
    NoticeDeferrer deferrer = holdUntilCommit;
};

BroadcastState& state()
{
    static BroadcastState s;
    return s;
}

// Runs one step of the broadcast; a failing step is logged and the broadcast goes on.
template <typename F> void runGuarded(const char* what, F&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        qWarning("Change broadcast: %s failed: %s", what, e.what());
    } catch (...) {
        qWarning("Change broadcast: %s failed", what);
    }
}
} // namespace

UpdateReceiver::~UpdateReceiver()
{
    UnregisterReceiver(this);
}

void RegisterReceiver(UpdateReceiver* receiver)
{
    if (receiver && !IsReceiverRegistered(receiver))
        state().receivers.push_back(receiver);
}

void UnregisterReceiver(UpdateReceiver* receiver)
{
    auto& list = state().receivers;
    list.erase(std::remove(list.begin(), list.end(), receiver), list.end());
}

bool IsReceiverRegistered(const UpdateReceiver* receiver)
{
    const auto& list = state().receivers;
    return std::find(list.begin(), list.end(), receiver) != list.end();
}

int ReceiverCount()
{
    return int(state().receivers.size());
}

void BroadcastNotifyUpdate(int dbType, int Action, int Id)
{
    bool held = false;
    if (state().deferrer)
        runGuarded("holding a notice", [&] { held = state().deferrer(dbType, Action, Id); });
    if (!held)
        DeliverNotifyUpdate(dbType, Action, Id);
}

void DeliverNotifyUpdate(int dbType, int Action, int Id)
{
    if (state().gathering > 0) {
        auto& gathered = state().gathered;
        const Notice notice{dbType, Action, Id};
        if (std::find(gathered.begin(), gathered.end(), notice) == gathered.end())
            gathered.push_back(notice);
        return;
    }
    if (dbType == 24 && state().reloader) {
        const ConfigurationReloader reload = state().reloader;
        runGuarded("reloading the configuration", reload);
    }
    // A receiver may close other receivers (or itself) or open new ones while it handles the
    // notice: walk a copy, skip those that left meanwhile; those that joined hear the next one.
    const std::vector<UpdateReceiver*> snapshot = state().receivers;
    for (UpdateReceiver* receiver : snapshot) {
        if (!IsReceiverRegistered(receiver))
            continue;
        runGuarded("a receiver", [&] { receiver->NotifyUpdate(dbType, Action, Id); });
    }
}

ConfigurationReloader SetConfigurationReloader(ConfigurationReloader reloader)
{
    ConfigurationReloader old = std::move(state().reloader);
    state().reloader = std::move(reloader);
    return old;
}

NoticeDeferrer SetNoticeDeferrer(NoticeDeferrer deferrer)
{
    NoticeDeferrer old = std::move(state().deferrer);
    state().deferrer = std::move(deferrer);
    return old;
}

NoticeBatch::NoticeBatch()
{
    ++state().gathering;
}

NoticeBatch::~NoticeBatch()
{
    BroadcastState& s = state();
    if (--s.gathering > 0 || s.gathered.empty())
        return;
    const std::vector<Notice> notices = std::exchange(s.gathered, {});
    const bool outer = std::exchange(s.deliveringBatch, true);
    for (const Notice& n : notices)
        DeliverNotifyUpdate(n.dbType, n.Action, n.Id);
    s.deliveringBatch = outer;
    const std::vector<UpdateReceiver*> snapshot = s.receivers;
    for (UpdateReceiver* receiver : snapshot) {
        if (IsReceiverRegistered(receiver))
            runGuarded("a receiver", [&] { receiver->NotifyBatchEnd(); });
    }
}

bool IsDeliveringNoticeBatch()
{
    return state().deliveringBatch;
}
