#pragma once
// Controls carry their binding or command in a dynamic property "Tag", and the elements of a
// control array are named "<name>_<index>". These helpers read both the same way everywhere.
#include <QString>

class QObject;

// The control's Tag text; empty when it has none.
QString Tag(const QObject* control);
void SetTag(QObject* control, const QString& tag);

// The index of a control-array element: the "Index" property when set, else the number after the
// last "_" of its object name; -1 when it has neither.
int ControlIndex(const QObject* control);
// The array name of an element ("cmdAction" for "cmdAction_2"); the whole name otherwise.
QString ControlArrayName(const QObject* control);
// "<name>_<index>", the object name of an array element.
QString ArrayElementName(const QString& name, int index);
