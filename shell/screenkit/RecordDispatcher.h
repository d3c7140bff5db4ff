#pragma once
// The one way the program opens a record: an editor already showing it is brought forward,
// otherwise a new editor of the right kind opens on it (EditorChoice.h gives the table). Editors
// join through the screen registry; a kind whose editor is not there yet opens nothing.

// Id 0 opens a new record; IdParent, IdCopyFrom and Extra are passed on where the table says.
void OpenRecordEditor(int dbType, int Id, int IdParent = 0, int IdCopyFrom = 0, int Extra = 0);

// Whether the commands that open records of this kind can do anything yet.
bool CanOpenRecordEditor(int dbType);
