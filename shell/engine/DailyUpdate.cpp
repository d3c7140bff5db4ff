#include "DailyUpdate.h"

#include "Prompt.h"

#include <QCoreApplication>
#include <QStringList>
#include <utility>

namespace {
std::shared_ptr<CatchUpEngines> g_engines;
CatchUpHooks g_hooks;
bool g_running = false;

void yieldOnce()
{
    if (g_hooks.yield)
        g_hooks.yield();
    else
        QCoreApplication::processEvents();
}

// Clears the running flag and the busy pointer however the catch-up ends.
class RunningGuard {
public:
    RunningGuard()
    {
        g_running = true;
        if (g_hooks.beginBusy)
            g_hooks.beginBusy();
    }
    ~RunningGuard()
    {
        if (g_hooks.endBusy)
            g_hooks.endBusy();
        g_running = false;
    }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;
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
        RunningGuard guard;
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
