#include "ProgramInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {
ProgramInfo& testInfo()
{
    static ProgramInfo info;
    return info;
}
} // namespace

ProgramInfo ProgramInfo::current()
{
    if (!testInfo().title.isEmpty())
        return testInfo();
    ProgramInfo info;
    info.title = QCoreApplication::applicationName();
    info.fileName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    info.setVersion(QCoreApplication::applicationVersion());
    return info;
}

void ProgramInfo::setVersion(const QString& version)
{
    const QStringList parts = version.split(u'.');
    int* fields[3] = {&major, &minor, &revision};
    for (int i = 0; i < 3; ++i)
        *fields[i] = i < parts.size() ? parts.at(i).trimmed().toInt() : 0;
}

QString ProgramInfo::versionText() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

void SetProgramInfoForTests(const ProgramInfo& info)
{
    testInfo() = info;
}
