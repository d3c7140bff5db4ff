#pragma once
// Routines every screen uses on its combos and lists (a QComboBox or a QListWidget): filling from
// a comma-separated text, selecting by item data or by text, and the pick lists that remember what
// users type into free-text combos. Enabling a frame's controls is in WindowUtils.h.
//
// Item data is the entry's Qt::UserRole value. An editable combo whose text differs from its
// current entry counts as having no entry selected: the text was typed, not picked.
#include <QString>

class QWidget;

// Adds every comma-separated piece whose trimmed text is not empty, untrimmed, in order.
void AddCommaItems(QWidget* list, const QString& text);

// Index of the selected entry; -1 when none (see above for typed text).
int SelectedIndex(const QWidget* list);
// Item data of the selected entry; 0 when none is selected or it carries none.
int GetSelectedItemData(const QWidget* list);
// Selects the first entry whose item data is id; when none is, entry 0 with firstEntry. An empty
// list is left alone.
void SelectByItemData(QWidget* list, int id, bool firstEntry);
// Selects the first entry whose text equals text without regard to case; when none does, entry 0
// with firstEntry, and with setText the text goes into an editable combo's edit field. An empty
// list is left alone entirely.
void SelectByText(QWidget* list, const QString& text, bool firstEntry, bool setText);

// The pick-list value name of a combo: its Tag after the kind character and after the first ".",
// or its property "PickList" when set (a panel's combo, which no host may bind by its Tag).
QString PickListName(const QWidget* combo);
// Adds the stored entries of the combo's pick list after what it already lists.
void LoadPickList(QWidget* combo);
// Stores the combo's typed text in its pick list when it is new there (a plain substring test
// without regard to case, so Oak is not added beside Oakwood). The combo's list is not changed.
void SavePickList(QWidget* combo);
