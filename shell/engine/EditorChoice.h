#pragma once
// Which editor screen opens a record, and with which Setup arguments: the table behind the
// open-record dispatcher. Record-type codes pick the screen, the account kinds 31 to 40 open the
// account editor preset to their type, and a transaction opens by its stored class and flags.
#include <QString>
#include <QVariantList>

struct EditorTarget {
    QString screen;    // "" when the code opens nothing
    QVariantList args; // the Setup arguments; an invalid QVariant is an argument left out
    bool opensSomething() const { return !screen.isEmpty(); }
};

// Id, IdParent, IdCopyFrom and Extra as the dispatcher received them (0 for none).
EditorTarget ChooseRecordEditor(int dbType, int Id, int IdParent, int IdCopyFrom, int Extra);

// The screen a code opens, for a new record when Id is 0: enough to tell whether the commands
// of a view can open anything yet.
QString EditorScreenForCode(int dbType);
