#include "LogFile.h"

#include <QFile>
#include <QHash>
#include <memory>

namespace {
QHash<int, std::shared_ptr<QFile>>& openFiles()
{
    static QHash<int, std::shared_ptr<QFile>> files;
    return files;
}
int g_lastNumber = 0;
} // namespace

int LogFileOpen(const QString& path)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    const int number = ++g_lastNumber;
    openFiles().insert(number, file);
    return number;
}

void LogFileWrite(int fileNo, const QString& line)
{
    if (fileNo == 0)
        return;
    const auto it = openFiles().constFind(fileNo);
    if (it == openFiles().constEnd())
        return;
    (*it)->write(line.toUtf8() + "\r\n");
    (*it)->flush();
}

void LogFileClose(int fileNo)
{
    const auto file = openFiles().take(fileNo);
    if (file)
        file->close();
}
