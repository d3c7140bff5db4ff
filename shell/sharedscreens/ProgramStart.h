#pragma once
// The start-up steps that the programs on the database share: one copy per program folder, the
// globals and preferences, finding the database (or handing over to the maintenance program),
// opening it and loading its configuration row.
#include <QStringList>
#include <functional>

class QWidget;

enum class StartResult {
    Running,        // the main window shows; the event loop runs the program from here
    SecondInstance, // another instance was asked to come forward; end now
    HandedOver,     // the database is missing or old and the maintenance program was started
    NoDatabaseTool, // the same, but the maintenance program could not be started
    OpenFailed,     // the database was found but cannot be opened; the user was told why
};

// Claims the program's one-instance guard ("hollimar", "quintaro"), held until
// ReleaseProgramInstance; a later start of the program runs bringForward. False when another copy
// runs: it has been asked to come forward. A claim made again in the same process (tests) keeps
// the guard it holds.
bool ClaimProgramInstance(const QString& program, std::function<void()> bringForward);
void ReleaseProgramInstance();

// The globals with the arguments, the preferences, the database located (handed over to the
// maintenance program when it is missing or old) and opened (the user is told why it cannot be),
// the Configuration row added when the table is empty and loaded. Running when the database is
// open and its configuration loaded.
StartResult OpenProgramDatabase(const QStringList& arguments);

// The splash box of a start-up, when the ShowSplash preference asks for it: shown and painted at
// once, then a pause; Finish pauses again and closes it. The pause is the caller's.
class StartupSplash {
public:
    explicit StartupSplash(std::function<void()> pause);
    ~StartupSplash();
    StartupSplash(const StartupSplash&) = delete;
    StartupSplash& operator=(const StartupSplash&) = delete;
    void Finish();

private:
    std::function<void()> m_pause;
    QWidget* m_box = nullptr;
};

// The program's arguments, without its own name.
QStringList ProgramArguments();
// What main returns after the start-up: the event loop's result while the program runs, 0 when
// another copy or the maintenance program took over, 1 when the start-up failed.
int RunStartedProgram(StartResult result);

// Shows the window in front, restored when it was minimised; nothing for no window.
void BringWindowForward(QWidget* window);
