#pragma once
// Hollimar's start-up: one instance, the globals and preferences, finding the database (or
// handing over to the maintenance program), opening it, the configuration row, the splash box,
// the daily catch-up, leftover temporary files, the report catalogue and the main window.
#include "ProgramStart.h"

#include <QStringList>

class frmHollimar;

// Runs the start-up with the program's arguments (without its own name).
StartResult Main(const QStringList& arguments);

// The main window while the program runs; nullptr before Main shows it.
frmHollimar* MainWindow();
// Closes the main window's instance guard and forgets the window (tests).
void ResetHollimarForTests();
