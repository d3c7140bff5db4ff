#include "StartupFiles.h"

#include "Globals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

void DeleteTempFiles()
{
    QDir folder(AppPath);
    if (AppPath.isEmpty() || !folder.exists())
        return;
    // Only the merge's scratch copies ("tmp_" + a number + the template's extension) and "*.tmp":
    // a user's "tmpl_lease.rtf" beside the programs is never touched.
    static const QRegularExpression scratch(QStringLiteral("^tmp_[0-9]+(\\.[^.]*)?$"));
    const QStringList names = folder.entryList(QDir::Files | QDir::CaseSensitive);
    for (const QString& name : names) {
        if (scratch.match(name).hasMatch() || name.endsWith(QLatin1String(".tmp"))) {
            const QString path = folder.filePath(name);
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
            QFile::remove(path);
        }
    }
}
