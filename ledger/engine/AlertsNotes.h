#pragma once
// The notes pad of the alerts view, kept in "Notes.txt" in the database folder.
#include <QString>

// DbFolder followed by "Notes.txt".
QString NotesFilePath();
// What the pad shows when there is no notes file.
QString NotesPrompt();

struct NotesText {
    QString text;
    bool readFailed = false; // the file is there but could not be read; the prompt stands in
};
// The file's whole content (UTF-8, or Windows-1252 when it is not valid UTF-8); the prompt when
// there is no file.
NotesText LoadNotesText();

// Writes the text whole, as UTF-8 with nothing added, to a new file that then replaces the old
// one, so a write that fails leaves the old notes as they were. An empty text removes the file.
// False, with the reason in *why, when the notes could not be stored.
bool SaveNotesText(const QString& text, QString* why = nullptr);
