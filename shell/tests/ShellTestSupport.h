#pragma once
// What the shell's tests share: engines that record their calls, a prompt handler that answers
// and remembers, a process starter that records, and rows for the fixture database.
#include "Clock.h"
#include "DailyUpdate.h"
#include "Database.h"
#include "Processes.h"
#include "Prompt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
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

// Answers every prompt with the next scripted answer (else the request's default) and keeps
// what was asked.
class PromptLog {
public:
    PromptLog()
    {
        m_previous = SetPromptHandler([this](const PromptRequest& request) {
            requests.append(request);
            if (onPrompt)
                onPrompt(request);
            if (!answers.empty()) {
                const PromptAnswer answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return request.defaultAnswer;
        });
    }
    ~PromptLog() { SetPromptHandler(m_previous); }
    PromptLog(const PromptLog&) = delete;
    PromptLog& operator=(const PromptLog&) = delete;

    QStringList texts() const
    {
        QStringList list;
        for (const PromptRequest& r : requests)
            list << r.text;
        return list;
    }

    QList<PromptRequest> requests;
    std::deque<PromptAnswer> answers;
    std::function<void(const PromptRequest&)> onPrompt;

private:
    PromptHandler m_previous;
};

struct StartedProcess {
    QString program;
    QStringList arguments;
};

class ProcessLog {
public:
    ProcessLog()
    {
        m_previous = SetProcessStarter([this](const QString& program, const QStringList& arguments) {
            started.append({program, arguments});
            return true;
        });
    }
    ~ProcessLog() { SetProcessStarter(m_previous); }
    ProcessLog(const ProcessLog&) = delete;
    ProcessLog& operator=(const ProcessLog&) = delete;

    QList<StartedProcess> started;

private:
    ProcessStarter m_previous;
};

// Installs engines for the life of the object.
class EnginesInstalled {
public:
    explicit EnginesInstalled(std::shared_ptr<CatchUpEngines> engines)
        : m_previous(SetCatchUpEngines(engines))
    {
    }
    ~EnginesInstalled() { SetCatchUpEngines(m_previous); }

private:
    std::shared_ptr<CatchUpEngines> m_previous;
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
