#pragma once
// Records the programs the code under test starts, instead of starting them; each start succeeds
// unless `succeed` is set False.
#include "Processes.h"
#include "ScopedHook.h"

#include <QList>
#include <QString>
#include <QStringList>

struct StartedProcess {
    QString program;
    QStringList arguments;
};

class ProcessRecorder {
public:
    ProcessRecorder() = default;
    ProcessRecorder(const ProcessRecorder&) = delete;
    ProcessRecorder& operator=(const ProcessRecorder&) = delete;

    QStringList programs() const
    {
        QStringList list;
        for (const StartedProcess& p : started)
            list << p.program;
        return list;
    }

    QList<StartedProcess> started;
    bool succeed = true;

private:
    ScopedHook<ProcessStarter> m_hook{SetProcessStarter, [this](const QString& program, const QStringList& arguments) {
                                          started.append({program, arguments});
                                          return succeed;
                                      }};
};
