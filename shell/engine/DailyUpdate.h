#pragma once
// The daily catch-up: brings every automatic event, then every mortgage, then every lease up to
// date. It runs at start-up and again whenever the main window's timer sees the day change. The
// posting engines are reached through CatchUpEngines, so the program connects the real ones and
// tests connect engines that record their calls.
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class CatchUpEngines {
public:
    virtual ~CatchUpEngines() = default;
    // Each runs its engine over every record it keeps and returns one message naming what it
    // could not bring up to date, "" when nothing was skipped. The callback runs between passes
    // (automatic events) or between records; the catch-up yields to the event loop there.
    virtual QString RunAutoEvents(const std::function<void()>& betweenPasses) = 0;
    virtual QString PostMortgages(const std::function<void()>& betweenLoans) = 0;
    virtual QString PostLeases(const std::function<void()>& betweenLeases) = 0;
};

// Installs the engines (nullptr: none, and the catch-up does nothing); returns the previous ones.
std::shared_ptr<CatchUpEngines> SetCatchUpEngines(std::shared_ptr<CatchUpEngines> engines);
CatchUpEngines* CatchUpEnginesInUse();

// What the catch-up does around its work where a screen is needed: the busy pointer, and the
// yield between passes. Without them the pointer is left alone and the yield processes events.
struct CatchUpHooks {
    std::function<void()> beginBusy;
    std::function<void()> endBusy;
    std::function<void()> yield;
};
CatchUpHooks SetCatchUpHooks(CatchUpHooks hooks);

// Runs the catch-up: automatic events, then mortgages, then leases, and afterwards one message
// listing everything the engines skipped. A call made while a catch-up is running (from a yield,
// a notice or the timer) returns False at once and runs nothing.
bool RunDailyUpdate();
bool IsDailyUpdateRunning();
// The title of the message about skipped records.
inline const QString DailyUpdateTitle = QStringLiteral("Daily Update");

// The main window's day-change rule. Each tick while the window is not busy notes the day of the
// month; it asks for a catch-up when a day was noted before and it differs. A busy tick changes
// nothing, so the next free tick still sees the change.
class DayChangeRule {
public:
    bool Tick(const QDateTime& now, bool busy);
    int LastDay() const { return m_lastDay; }

private:
    int m_lastDay = 0;
};
