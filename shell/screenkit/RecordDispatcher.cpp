#include "RecordDispatcher.h"

#include "EditorChoice.h"
#include "ScreenRegistry.h"
#include "WindowUtils.h"

#include <QCoreApplication>

void OpenRecordEditor(int dbType, int Id, int IdParent, int IdCopyFrom, int Extra)
{
    // Record ids are unique across all tables, so the Tag finds the editor whatever its kind.
    if (Id != 0 && ActivateOpenForm(QString::number(Id)))
        return;
    const EditorTarget target = ChooseRecordEditor(dbType, Id, IdParent, IdCopyFrom, Extra);
    if (target.opensSomething())
        OpenScreen(target.screen, target.args);
    // Lets the new screen paint.
    QCoreApplication::processEvents();
}

bool CanOpenRecordEditor(int dbType)
{
    const QString screen = EditorScreenForCode(dbType);
    return !screen.isEmpty() && HasScreen(screen);
}
