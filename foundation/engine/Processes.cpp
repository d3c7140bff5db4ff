#include "Processes.h"

#include <QProcess>

namespace {
ProcessStarter& starter()
{
    static ProcessStarter s;
    return s;
}
UrlOpener& opener()
{
    static UrlOpener o;
    return o;
}
}  // namespace

bool StartProcess(const QString& program, const QStringList& arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

ProcessStarter SetProcessStarter(ProcessStarter s)
{
    ProcessStarter old = std::move(starter());
    starter() = std::move(s);
    return old;
}

bool OpenDesktopUrl(const QUrl& url)
{
    return opener() ? opener()(url) : false;
}

UrlOpener SetUrlOpener(UrlOpener o)
{
    UrlOpener old = std::move(opener());
    opener() = std::move(o);
    return old;
}
