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

class QComboBox;
// Keeps the combo at least as wide as its widest entry (up to its first MaxFittedChars characters;
// a longer one shows whole in the open list), now and whenever its entries change: entries added after a
// window is laid out would otherwise be cut. The width is set, not hinted, since a layout squeezes
// a combo down to a least size its entries do not renew; every layout up to the window measures
// again, so the window widens with it, yet never past the room on its screen. A greatest width the
// screen set is kept. Windows placed by WindowPositions have this on every combo.
void KeepComboFitToEntries(QComboBox* combo);
inline constexpr int MaxFittedChars = 40;
// A combo whose screen gives it a width from the window's own (a tool bar's selector) carries this
// property as true and is left to it: its entries must not widen the window it is sized from.
inline constexpr const char* SizedByScreen = "SizedByScreen";
