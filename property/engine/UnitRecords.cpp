#include "UnitRecords.h"

#include "Database.h"
#include "RecordTypes.h"

int FirstUnitOf(int idBuilding)
{
    const RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT IdUnit, Unit FROM Unit WHERE IdBuilding = ? ORDER BY Unit"),
                         {idBuilding});
    if (!rs || rs->IsEOF())
        return 0;
    return rs->field(QStringLiteral("IdUnit")).toInt();
}

int AddDefaultUnit(int idBuilding)
{
    Transaction tx;
    const RecordsetPtr rs = db_OpenForAppend(QStringLiteral("Unit"));
    if (!rs || !rs->AddNew())
        return 0;
    const int id = db_NextId();
    if (id == 0)
        return 0;
    // The counts stay Null: an empty number is no number.
    const QList<QPair<QString, DbValue>> fields{
        {QStringLiteral("IdUnit"), id},
        {QStringLiteral("Hide"), false},
        {QStringLiteral("Selected"), false},
        {QStringLiteral("IdBuilding"), idBuilding},
        {QStringLiteral("Status"), UnitStatus::Hold},
        {QStringLiteral("Ccount"), 0},
        {QStringLiteral("Unit"), NewUnitNumber()},
        {QStringLiteral("Faces"), QString()},
        {QStringLiteral("KeyType"), QString()},
        {QStringLiteral("KeyCode"), QString()},
        {QStringLiteral("SecTenant"), QString()},
        {QStringLiteral("Ad"), QString()},
        {QStringLiteral("Notes"), QString()},
        {QStringLiteral("Smoke"), false},
        {QStringLiteral("Split"), false},
        {QStringLiteral("WDHookup"), false},
        {QStringLiteral("Fireplace"), false},
        {QStringLiteral("PetAllowed"), false},
        {QStringLiteral("SqFt"), QStringLiteral("0")},
        {QStringLiteral("Rent"), Currency()},
    };
    for (const auto& [name, value] : fields) {
        if (!rs->setField(name, value)) {
            rs->CancelUpdate();
            return 0;
        }
    }
    if (!rs->Update() || !tx.commit())
        return 0;
    return id;
}
