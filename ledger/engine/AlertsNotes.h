#pragma once
// The notes pad of the alerts view, kept in "Notes.txt" in the database folder.
#include <QString>

// DbFolder followed by "Notes.txt".
QString NotesFilePath();
// The hint the empty pad shows; never stored as a note.
QString NotesPrompt();

struct NotesText {
    QString text;
    bool readFailed = false; // the file is there but could not be read; the pad stays empty
};
// The file's whole content (UTF-8, or Windows-1252 when it is not valid UTF-8); empty when there
// is no file, or when the file holds just the prompt.
NotesText LoadNotesText();

// Writes the text whole, as UTF-8 with nothing added, to a new file that then replaces the old
// one, so a write that fails leaves the old notes as they were. An empty text removes the file.
// False, with the reason in *why, when the notes could not be stored.
bool SaveNotesText(const QString& text, QString* why = nullptr);
