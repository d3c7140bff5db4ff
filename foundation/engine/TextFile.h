#pragma once
// Reading the text files other programs may have written.
#include <QString>
#include <QStringList>

// The lines of a text file: UTF-8, or Windows-1252 when the bytes are not valid UTF-8. Line ends
// CR LF, LF or a lone CR are removed. False when the file cannot be read.
bool ReadTextLines(const QString& path, QStringList& lines);
