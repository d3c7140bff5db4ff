#pragma once
// Reading the picture list that the main program writes: a title line, then one picture a line as
// description "|" path. Paths are used as they stand, as file names only; nothing here starts a
// process or passes them to a shell.
#include "ShowSettings.h"

// The usable pictures of the list file: lines that split into exactly two parts at "|" (each
// trimmed and unquoted) whose path names an existing file. An unreadable file gives none.
QList<PictureItem> ReadPictureList(const QString& listFile);

// Fills PictureList from the file named by the loadfile switch.
void LoadPictureList();
