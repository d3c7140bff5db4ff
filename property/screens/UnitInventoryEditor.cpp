#include "UnitInventoryEditor.h"

#include "ComboByType.h"
#include "ComboRoutines.h"
#include "PropertyControls.h"
#include "RecordTypes.h"

UnitInventoryEditor::UnitInventoryEditor(const Shape& shape, QWidget* parent) : RecordEditor(shape, parent) {}

QComboBox* UnitInventoryEditor::UnitList(const QString& name)
{
    m_units = TaggedControl<QComboBox>(this, name, QStringLiteral("!IdUnit"));
    return m_units;
}

void UnitInventoryEditor::FillUnits(int selectId)
{
    FillComboByType(dbType::Unit, m_units, selectId, false, false);
}

int UnitInventoryEditor::SelectedUnit() const
{
    return GetSelectedItemData(m_units);
}

void UnitInventoryEditor::CheckRecord(QStringList& errors)
{
    if (SelectedUnit() == 0)
        errors << QStringLiteral("No Building / Unit has been selected.");
}

void UnitInventoryEditor::OnNotifyUpdate(int type, int, int)
{
    if (type == dbType::Unit)
        FillUnits(0);
}
