#pragma once
// The maintenance program's start-up after its single-instance check: globals and command line,
// the database status, and the choice of what runs.
#include <QString>
#include <QStringList>

class QWidget;

enum class StartupChoice { Diagnostics, NewDatabase, Upgrade, Options };

// First match wins: the diag switch; the nodb switch or a missing database; the upgradedb switch
// or an old database; else (a current database) the options.
StartupChoice ChooseStartup(int locateStatus);

// InitGlobals with the arguments (without the program's name), db_LocateDatabase without a log,
// then ChooseStartup. Opens and shows the chosen window, which the program runs until it closes,
// and returns it; the window deletes itself when closed. The diagnostics run without a window and
// return nullptr: the program ends.
QWidget* StartCordexin(const QStringList& arguments);
// The same with the process's own arguments.
QWidget* StartCordexin();
