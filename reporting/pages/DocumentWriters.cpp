// Saving the files the writers produce, the one place that knows how a document file is written.
#include "DocumentWriters.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool SaveDocumentBytes(const QString& path, const QByteArray& bytes, QString* why)
{
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name was given."));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists())
        return fail(QStringLiteral("The folder %1 does not exist.").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

bool WriteHtmlDocument(const PageDocument& document, const QString& path, QString* why)
{
    return SaveDocumentBytes(path, HtmlDocumentText(document), why);
}

bool WriteRtfDocument(const PageDocument& document, const QString& path, QString* why)
{
    return SaveDocumentBytes(path, RtfDocumentText(document), why);
}
