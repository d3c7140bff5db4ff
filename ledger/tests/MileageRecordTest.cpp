// The vehicle log row, and the two readings the automatic mileage entry starts from.
#include "MileageRecord.h"
#include "Database.h"
#include "LedgerTestBed.h"

namespace {

class MileageRecord : public LedgerTest {
protected:
    void addTrip(const QString& vehicle, double oEnd)
    {
        insertRow("Mileage", "IdMileage",
                  {{"EntryDate", "03/01/2025"}, {"Vehicle", vehicle}, {"oEnd", oEnd}});
    }
};

TEST_F(MileageRecord, LastOdometerIsTheVehiclesHighestEndReading)
{
    EXPECT_EQ(0.0f, GetLastOdometer("Van")); // no rows yet
    addTrip("Van", 41230.5);
    addTrip("Van", 41810.2);
    addTrip("Van", 41500);
    addTrip("Pickup", 90000);
    addTrip("Dell's truck", 1200.5);
    EXPECT_FLOAT_EQ(41810.2f, GetLastOdometer("Van"));
    EXPECT_FLOAT_EQ(41810.2f, GetLastOdometer("VAN")); // names without regard to case
    EXPECT_FLOAT_EQ(1200.5f, GetLastOdometer("Dell's truck"));
    EXPECT_EQ(0.0f, GetLastOdometer("Sedan"));
    EXPECT_EQ(0.0f, GetLastOdometer(""));
}

TEST_F(MileageRecord, BuildingDistance)
{
    const int near = insertRow("Building", "IdBuilding", {{"Address", "12 Fenwick Row"}, {"Distance", 12.5}});
    const int unset = insertRow("Building", "IdBuilding", {{"Address", "3 Marl Street"}});
    EXPECT_FLOAT_EQ(12.5f, GetBuildingDistance(near));
    EXPECT_EQ(0.0f, GetBuildingDistance(unset));
    EXPECT_EQ(0.0f, GetBuildingDistance(near + 1000));
    EXPECT_EQ(0.0f, GetBuildingDistance(0));
}

TEST_F(MileageRecord, RowIsStoredAndReadBack)
{
    MileageRow row;
    row.EntryDate = QDate(2025, 3, 4);
    row.Vehicle = "Van";
    row.oBegin = 41810.2;
    row.oEnd = 41835.2;
    row.Mileage = 25;
    row.Destination = "12 Fenwick Row";
    row.Purpose = "Tenant's boiler";
    row.Meal = Currency::parse("8.40").value();
    row.IdBuilding = 77;
    row.idUser = 1;
    QString why;
    ASSERT_TRUE(SaveMileageRow(row, &why)) << why.toStdString();
    ASSERT_NE(0, row.IdMileage);
    const std::optional<MileageRow> back = LoadMileageRow(row.IdMileage);
    ASSERT_TRUE(back);
    EXPECT_EQ(row.EntryDate, back->EntryDate);
    EXPECT_EQ("Tenant's boiler", back->Purpose);
    EXPECT_DOUBLE_EQ(41835.2, back->oEnd);
    EXPECT_EQ(row.Meal, back->Meal);
    EXPECT_EQ(77, back->IdBuilding);
    EXPECT_FALSE(back->Selected);
    EXPECT_EQ("03/04/2025", db_GetResult("SELECT EntryDate FROM Mileage").toString());

    row.oEnd = 41840;
    ASSERT_TRUE(SaveMileageRow(row));
    EXPECT_EQ(1, db_RecordCount("Mileage"));
    EXPECT_FLOAT_EQ(41840.0f, GetLastOdometer("van"));
}

TEST_F(MileageRecord, RowWithoutDateIsRefused)
{
    MileageRow row;
    row.Vehicle = "Van";
    QString why;
    EXPECT_FALSE(SaveMileageRow(row, &why));
    EXPECT_EQ("the mileage entry has no valid date", why);
    EXPECT_EQ(0, db_RecordCount("Mileage"));
}

} // namespace
