#pragma once
// What the room, appliance and content editors share: every record belongs to one unit chosen in
// a list of all units (building address and unit, no "none" entry, the first unit when the given
// one is not there), and a record without a unit is refused, since no screen reaches it then.
#include "RecordEditor.h"

class QComboBox;

class UnitInventoryEditor : public RecordEditor {
    Q_OBJECT
protected:
    UnitInventoryEditor(const Shape& shape, QWidget* parent);

    // The unit list of the window, created by the screen with its own name and Tag.
    QComboBox* UnitList(const QString& name);
    void FillUnits(int selectId);
    int SelectedUnit() const;

    void CheckRecord(QStringList& errors) override;
    void OnNotifyUpdate(int dbType, int Action, int Id) override;

private:
    QComboBox* m_units = nullptr;
};
