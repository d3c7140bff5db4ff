#include "DailyUpdate.h"

#include "Batch.h"
#include "Prompt.h"
#include "SkippedRecords.h"

#include <QCoreApplication>
#include <QStringList>
#include <utility>

namespace {
std::shared_ptr<CatchUpEngines> g_engines;
CatchUpHooks g_hooks;
bool g_running = false;

// Events run only with no transaction open: an open batch commits first, once it has run a
// quarter of a second, and until then the turn is passed over.
void yieldOnce()
{
    if (!db_BatchMayYield())
        return;
    if (g_hooks.yield)
        g_hooks.yield();
    else
        QCoreApplication::processEvents();
}

// Shows the busy pointer for as long as it lives, however the catch-up ends.
class BusyPointer {
public:
    BusyPointer()
    {
        if (g_hooks.beginBusy)
            g_hooks.beginBusy();
    }
    ~BusyPointer()
    {
        if (g_hooks.endBusy)
            g_hooks.endBusy();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
} // namespace

std::shared_ptr<CatchUpEngines> SetCatchUpEngines(std::shared_ptr<CatchUpEngines> engines)
{
    return std::exchange(g_engines, std::move(engines));
}

CatchUpEngines* CatchUpEnginesInUse()
{
    return g_engines.get();
}

CatchUpHooks SetCatchUpHooks(CatchUpHooks hooks)
{
    return std::exchange(g_hooks, std::move(hooks));
}

bool IsDailyUpdateRunning()
{
    return g_running;
}

bool RunDailyUpdate()
{
    if (g_running)
        return false;
    // Held for the whole run, so the engines cannot be swapped away under it.
    const std::shared_ptr<CatchUpEngines> engines = g_engines;
    if (!engines)
        return false;
    QStringList skipped;
    {
        const BusyGuard running(g_running);
        const BusyPointer pointer;
        const auto between = [] { yieldOnce(); };
        for (const QString& text : {engines->RunAutoEvents(between), engines->PostMortgages(between),
                                    engines->PostLeases(between)}) {
            if (!text.trimmed().isEmpty())
                skipped << text.trimmed();
        }
    }
    // Shown after the run, so no question waits inside it and the pointer is normal again.
    if (!skipped.isEmpty())
        ShowMessage(skipped.join(QStringLiteral("\n\n")), DailyUpdateTitle, PromptKind::Warning);
    return true;
}

bool DayChangeRule::Tick(const QDateTime& now, bool busy)
{
    if (busy)
        return false;
    const int day = now.date().day();
    const bool changed = m_lastDay != 0 && day != m_lastDay;
    m_lastDay = day;
    return changed;
}
