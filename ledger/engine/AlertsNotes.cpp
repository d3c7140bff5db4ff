#include "AlertsNotes.h"

#include "Globals.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString NotesFilePath()
{
    return AddBackslash(DbFolder) + QStringLiteral("Notes.txt");
}

QString NotesPrompt()
{
    return QStringLiteral("Type here to enter notes or reminders.");
}

NotesText LoadNotesText()
{
    const QString path = NotesFilePath();
    if (!QFileInfo::exists(path))
        return {QString(), false};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), true};
    const QString text = DecodeUtf8OrWindows1252(file.readAll());
    // A pad saved untouched by an older version holds the prompt itself: that is no note.
    return {text == NotesPrompt() ? QString() : text, false};
}

bool SaveNotesText(const QString& text, QString* why)
{
    const QString path = NotesFilePath();
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (text.isEmpty()) {
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        return refuse(QStringLiteral("The file %1 could not be removed.").arg(path));
    }
    // Unbuffered, so that a write cut short (a full disk) is seen here and not lost in a flush
    // that reports success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return refuse(file.errorString());
    const QByteArray bytes = text.toUtf8();
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return refuse(reason.isEmpty() ? QStringLiteral("The disk is full.") : reason);
        }
        written += n;
    }
    if (!file.commit())
        return refuse(file.errorString());
    return true;
}
