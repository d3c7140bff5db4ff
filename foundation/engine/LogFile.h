#pragma once
// Log files reached by a number, as the maintenance log is: LogFileNo holds the number of the open
// maintenance log, and routines that log take or read such a number; 0 means "write nothing".
#include <QString>

// Opens the file for output, replacing what it held. Returns its number (above 0), or 0 when it
// cannot be opened.
int LogFileOpen(const QString& path);
// Writes one line followed by CR LF and flushes it, so a crash still leaves the log readable.
// Number 0, an unknown number and write errors are ignored.
void LogFileWrite(int fileNo, const QString& line);
// Closes the file; an unknown number is ignored.
void LogFileClose(int fileNo);
