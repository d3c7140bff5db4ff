#include "ComboByType.h"

#include "ComboRoutines.h"
#include "Descriptions.h"

#include <QComboBox>

void FillComboByType(int dbType, QComboBox* combo, int selectId, bool addNone, bool keepText, int parentId)
{
    if (!combo)
        return;
    const QString oldText = combo->currentText();
    if (selectId == 0 && SelectedIndex(combo) >= 0)
        selectId = GetSelectedItemData(combo);
    combo->clear();

    const RecordList list = db_RecordListByType(dbType, parentId);
    if (list.hasQuery) {
        if (addNone && !list.noneEntry.isEmpty())
            combo->addItem(list.noneEntry, 0);
        int selected = -1;
        for (const RecordListEntry& entry : list.entries) {
            combo->addItem(entry.text, entry.id);
            if (selected < 0 && selectId != 0 && entry.id == selectId)
                selected = combo->count() - 1;
        }
        if (selected < 0 && combo->count() > 0)
            selected = 0;
        combo->setCurrentIndex(selected);
    }
    if (keepText && combo->isEditable())
        combo->setEditText(oldText);
}
