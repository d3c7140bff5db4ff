#include "PictureListFile.h"

#include "AllProg.h"
#include "Globals.h"
#include "Shell.h"
#include "TextFile.h"

QList<PictureItem> ReadPictureList(const QString& listFile)
{
    QList<PictureItem> items;
    QStringList lines;
    if (listFile.trimmed().isEmpty() || !ReadTextLines(listFile, lines))
        return items;
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 is the show's title
        QStringList parts;
        if (SplitToArray(parts, lines.at(i), QStringLiteral("|")) != 2)
            continue;
        if (!DOS_FileExists(parts.at(1)))
            continue;
        items.append({parts.at(0), parts.at(1)});
    }
    return items;
}

void LoadPictureList()
{
    PictureList = ReadPictureList(LoadFile);
}
