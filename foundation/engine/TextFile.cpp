#include "TextFile.h"

#include "TextCodec.h"

#include <QFile>

bool ReadTextLines(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = DecodeUtf8OrWindows1252(file.readAll());
    // A line ends at CR LF, LF or a lone CR (files written on either kind of system).
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    lines = text.split('\n');
    // A final line end does not open another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}
