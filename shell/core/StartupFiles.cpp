#include "StartupFiles.h"

#include "Globals.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

void DeleteTempFiles()
{
    QDir folder(AppPath);
    if (AppPath.isEmpty() || !folder.exists())
        return;
    // "tmp*.*" matched names without an extension too where the patterns came from.
    for (const QString& pattern : {QStringLiteral("tmp*"), QStringLiteral("*.tmp")}) {
        const QStringList names = folder.entryList({pattern}, QDir::Files | QDir::CaseSensitive);
        for (const QString& name : names) {
            const QString path = folder.filePath(name);
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
            QFile::remove(path);
        }
    }
}

QString GridReportText(const QString& sql)
{
    const QStringList lines = {QStringLiteral("[GENERAL]"),
                               QString(),
                               QStringLiteral("[HEADER]"),
                               QStringLiteral("Title=Moravex Data View"),
                               QString(),
                               QStringLiteral("[DATA]"),
                               QStringLiteral("SQLQuery=") + sql,
                               QStringLiteral("ShowTable"),
                               QString(),
                               QStringLiteral("[FOOTER]"),
                               QString()};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool WriteGridReport(const QString& sql, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!QDir().mkpath(ReportsPath))
        return fail(QStringLiteral("The folder %1 cannot be created.").arg(ReportsPath));
    // Written beside the old file and renamed over it, so a failed write keeps the old one.
    QSaveFile file(ReportsPath + SysReportName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
    file.write(GridReportText(sql).toUtf8());
    if (!file.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
    return true;
}
