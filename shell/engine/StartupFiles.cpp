#include "StartupFiles.h"

#include "Globals.h"

#include <QDir>
#include <QFile>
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
