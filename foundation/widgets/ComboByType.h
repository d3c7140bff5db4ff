#pragma once
// Fills a combo box with the records of one type, each entry carrying its record id as item data.
class QComboBox;

// Clears the combo and lists the records of dbType sorted by their text (see db_RecordListByType
// for the lists and what parentId limits). With addNone the first entry is "[ No <kind> Selected ]"
// with item data 0 (never for categories, 17). Selects the entry whose id is selectId, or, when
// selectId is 0, the entry that was selected before the refill; else the first entry. With
// keepText an editable combo gets back the text it had. A type without a list leaves the combo
// empty with nothing selected.
void FillComboByType(int dbType, QComboBox* combo, int selectId, bool addNone, bool keepText,
                     int parentId = 0);
