#pragma once
// What the shell's tests share: engines that record their calls and rows for the fixture database;
// prompts, started processes and installed engines go through the test kit.
#include "Clock.h"
#include "DailyUpdate.h"
#include "Database.h"
#include "ProcessRecorder.h"
#include "PromptScript.h"
#include "ScopedHook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Records each engine call in order; each engine returns its scripted message and may run a
// callback (to re-enter the catch-up, or to check what it sees).
class RecordingEngines : public CatchUpEngines {
public:
    QStringList calls;
    QString autoEventsMessage, mortgagesMessage, leasesMessage;
    std::function<void()> duringAutoEvents;
    int autoEventPasses = 1; // passes that "ran something", each followed by the yield

    QString RunAutoEvents(const std::function<void()>& betweenPasses) override
    {
        calls << QStringLiteral("autoevents");
        for (int i = 0; i < autoEventPasses; ++i) {
            if (betweenPasses)
                betweenPasses();
        }
        if (duringAutoEvents)
            duringAutoEvents();
        return autoEventsMessage;
    }
    QString PostMortgages(const std::function<void()>&) override
    {
        calls << QStringLiteral("mortgages");
        return mortgagesMessage;
    }
    QString PostLeases(const std::function<void()>&) override
    {
        calls << QStringLiteral("leases");
        return leasesMessage;
    }
};

// Inserts a row with the given fields and returns its new id (the key field gets it).
inline int InsertRow(const QString& table, const QString& key, QList<QPair<QString, DbValue>> fields)
{
    const int id = db_NextId();
    fields.prepend({key, id});
    QStringList names, marks;
    DbParams params;
    for (const auto& [name, value] : fields) {
        names << db_QuoteName(name);
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    const bool ok =
        db_Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db_QuoteName(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   params);
    return ok ? id : 0;
}
