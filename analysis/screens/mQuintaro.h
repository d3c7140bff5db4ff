#pragma once
// Quintaro's start-up and its one dispatcher: one instance, the globals and preferences, finding
// the database (or handing over to the maintenance program), opening it, the configuration row,
// the splash box, the report catalogue and the list window; and the opening of an analysis
// editor by record-type code.
#include "ProgramStart.h"

#include <QStringList>

class QWidget;
class frmQuintaro;

// Connects what Quintaro's screens use from the other libraries: the report viewer runs the
// scratch report that the print commands write.
void ConnectQuintaroParts();

// Runs the start-up with the program's arguments (without its own name).
StartResult Main(const QStringList& arguments);

// Opens the editor of an analysis (71 cash flow, 73 note) on its id, or on a new one for 0; an
// editor already open on that id comes forward instead. Returns the window, or nullptr for an
// unknown kind.
QWidget* OpenAnalysisEditor(int dbType, int Id);

// The list window while the program runs; nullptr before Main shows it.
frmQuintaro* QuintaroWindow();
// Closes every open analysis editor without its question (the program is ending).
void CloseAnalysisEditors();
// Forgets the window and the instance guard (tests).
void ResetQuintaroForTests();
