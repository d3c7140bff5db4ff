#pragma once
// The diagnostics run: one pass that writes a plain-text report into the maintenance log (the
// program's settings, the system, the suite's files and running programs, the database and its
// tables, the configuration and backup settings, the removal of stray ledger rows), removes the
// main program's saved views and sort orders, and then opens the log for the user to read or send.
// It opens and closes the log and the program's database connection itself.
#include <QSize>
#include <QString>
#include <functional>

// What the run needs of the screen around it; each may be empty (the size then reads 0 x 0).
struct DiagnosticsHost {
    std::function<QSize()> screenSize;                    // in pixels
    std::function<void(bool busy)> setBusy;               // the wait cursor on and off
    std::function<double(const QString& path)> freeSpace; // DOS_FreeDiskSpace when empty
};

void RunDiagnostics(const DiagnosticsHost& host = {});

namespace DiagnosticsText {
extern const QString Title;     // "Moravex Troubleshooter"
extern const QString LogFailed; // the log could not be created
QString LowDiskSpace(const QString& drive);
// "----------------------------- " + title + " " + dashes: the section banner of that many dashes.
QString Banner(const QString& title, int dashesAfter);
} // namespace DiagnosticsText
