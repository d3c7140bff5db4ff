#include "MileageRecord.h"

#include "Database.h"
#include "FailureReason.h"
#include "RowSave.h"

MileageRow ReadMileageRow(const Recordset& rs)
{
    MileageRow row;
    row.IdMileage = rs.field("IdMileage").toInt();
    row.EntryDate = db_ParseDate(rs.field("EntryDate").toString());
    row.Vehicle = rs.field("Vehicle").toString();
    row.oBegin = rs.field("oBegin").toDouble();
    row.oEnd = rs.field("oEnd").toDouble();
    row.Mileage = rs.field("Mileage").toDouble();
    row.Destination = rs.field("Destination").toString();
    row.Purpose = rs.field("Purpose").toString();
    row.Meal = rs.field("Meal").toCurrency();
    row.IdWorkOrder = rs.field("IdWorkOrder").toInt();
    row.IdBuilding = rs.field("IdBuilding").toInt();
    row.idUser = rs.field("idUser").toInt();
    row.Selected = rs.field("Selected").toBool();
    return row;
}

std::optional<MileageRow> LoadMileageRow(int IdMileage)
{
    const RecordsetPtr rs =
        db_OpenRecordset(QStringLiteral("SELECT * FROM Mileage WHERE IdMileage = ?"), {IdMileage});
    if (!rs || rs->IsEOF())
        return std::nullopt;
    return ReadMileageRow(*rs);
}

bool SaveMileageRow(MileageRow& row, QString* why)
{
    if (!row.EntryDate.isValid())
        return failWith(why, QStringLiteral("the mileage entry has no valid date"));
    const RowForSave target =
        db_OpenRowForSave(QStringLiteral("Mileage"), QStringLiteral("IdMileage"), row.IdMileage, MissingRow::KeepId);
    if (!target.rs)
        return failWith(why, target.reason());
    const RecordsetPtr& rs = target.rs;
    const bool ok = rs->setField("EntryDate", row.EntryDate) && rs->setField("Vehicle", row.Vehicle) &&
                    rs->setField("oBegin", row.oBegin) && rs->setField("oEnd", row.oEnd) &&
                    rs->setField("Mileage", row.Mileage) && rs->setField("Destination", row.Destination) &&
                    rs->setField("Purpose", row.Purpose) && rs->setField("Meal", row.Meal) &&
                    rs->setField("IdWorkOrder", row.IdWorkOrder) &&
                    rs->setField("IdBuilding", row.IdBuilding) && rs->setField("idUser", row.idUser) &&
                    rs->setField("Selected", row.Selected);
    if (!ok || !rs->Update()) {
        const QString reason = databaseRefused(rs.get());
        rs->CancelUpdate();
        return failWith(why, reason);
    }
    row.IdMileage = target.id;
    return true;
}

float GetLastOdometer(const QString& Vehicle)
{
    if (Vehicle.isEmpty())
        return 0;
    const DbValue result =
        db_GetResult(QStringLiteral("SELECT MAX(Oend) AS Result FROM Mileage WHERE Vehicle = ?"), {Vehicle});
    return static_cast<float>(result.toDouble());
}

float GetBuildingDistance(int IdBuilding)
{
    if (IdBuilding == 0)
        return 0;
    const DbValue result =
        db_GetResult(QStringLiteral("SELECT Distance FROM Building WHERE IdBuilding = ?"), {IdBuilding});
    return static_cast<float>(result.toDouble());
}
