// The mileage wizard's trips from a period's transactions, on a fixed random source.
#include "MileageWizard.h"

#include "Clock.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "ScopedHook.h"

#include <deque>

namespace {

class MileageWizard : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Clock::setRandomSource([this] {
            if (draws.empty())
                return 0.5;
            const double d = draws.front();
            draws.pop_front();
            return d;
        });
        m_oak = insertRow("Building", "IdBuilding", {{"Address", "14 Oak Row"}});
        m_quay = insertRow("Building", "IdBuilding", {{"Address", "2 O'Neill Quay"}});
    }
    void TearDown() override
    {
        Clock::setRandomSource({});
        LedgerTest::TearDown();
    }
    void addTransaction(const QString& date, int building, const QString& category, const QString& text)
    {
        insertRow("Transactions", "IdTransaction",
                  {{"DateEffective", date}, {"IdBuilding", building}, {"TaxCategory", category},
                   {"Description", text}});
    }
    static VehicleEntry vehicle(const QString& name, const QString& pct, const QString& start = "01/01/2025",
                                const QString& end = "12/31/2025", const QString& oStart = "1",
                                const QString& oEnd = "10000")
    {
        return MakeVehicleEntry(name, oStart, oEnd, start, end, pct);
    }
    QList<BuildingEntry> buildings() const
    {
        return {{m_oak, "14 Oak Row", "15"}, {m_quay, "2 O'Neill Quay", "10"}};
    }

    std::deque<double> draws;
    int m_oak = 0;
    int m_quay = 0;
};

TEST_F(MileageWizard, OneDaysTripsShareAVehicleAndChainTheirReadings)
{
    addTransaction("04/11/2025", m_oak, "Repairs", "Boiler");
    addTransaction("04/11/2025", m_quay, "Repairs", "Gutter");
    addTransaction("04/11/2025", m_oak, "Repairs", "Lock");
    addTransaction("04/12/2025", m_oak, "Rent Payment", "not a chosen category");
    // Period of 100 days, odometer 1 to 1001: day 51 (index 50) begins at 501.
    const QDate start(2025, 2, 20), end = start.addDays(99);
    ASSERT_EQ(QDate(2025, 4, 11), start.addDays(50));
    // Vehicle draw, then three miles draws (0.5 gives the distance itself).
    draws = {0.1, 0.5, 0.0, 0.5};
    const TripPreview p = PreviewTrips(start, end, {"repairs"},
                                       {vehicle("Van", "50", "01/01/2025", "12/31/2025", "1", "1001"),
                                        vehicle("Pickup", "50")},
                                       buildings(), VarianceFraction("20"));
    ASSERT_EQ(3, p.Trips.size());
    EXPECT_EQ(0, p.Skipped);
    for (const TripEntry& t : p.Trips)
        EXPECT_EQ("Van", t.Vehicle.toStdString());
    EXPECT_DOUBLE_EQ(501.0, p.Trips[0].Begin);
    EXPECT_FLOAT_EQ(15.0f, float(p.Trips[0].Mileage));
    EXPECT_DOUBLE_EQ(p.Trips[0].End, p.Trips[1].Begin);
    EXPECT_FLOAT_EQ(8.0f, float(p.Trips[1].Mileage)); // 10 x 0.8 at a draw of 0
    EXPECT_DOUBLE_EQ(p.Trips[1].End, p.Trips[2].Begin);
    EXPECT_EQ("2 O'Neill Quay", p.Trips[1].Destination.toStdString());
    EXPECT_EQ("Gutter", p.Trips[1].Purpose.toStdString());
}

TEST_F(MileageWizard, MilesStayWithinTheVariance)
{
    const QList<BuildingEntry> b = buildings();
    draws = {0.0, 0.999999, 0.5, 0.3};
    EXPECT_FLOAT_EQ(12.0f, TripMiles(b, m_oak, 0.2));
    const float top = TripMiles(b, m_oak, 0.2);
    EXPECT_LT(top, 18.0f);
    EXPECT_GT(top, 17.99f);
    EXPECT_FLOAT_EQ(15.0f, TripMiles(b, m_oak, 0.0));
    EXPECT_EQ(0.0f, TripMiles(b, 999999, 0.2));
    EXPECT_NEAR(0.2, VarianceFraction("20 %"), 1e-12);
    EXPECT_EQ(0.0, VarianceFraction("none"));
}

TEST_F(MileageWizard, TheDrawIsWeightedAmongTheVehiclesInService)
{
    QList<VehicleEntry> v{vehicle("Van", "25"), vehicle("Pickup", "75"),
                          vehicle("Late", "100", "06/01/2025", "12/31/2025")};
    const QDate may(2025, 5, 1);
    draws = {0.0, 0.25, 0.2501, 0.99};
    EXPECT_EQ(1, PickVehicle(v, may));
    EXPECT_EQ(1, PickVehicle(v, may)); // R equal to the running weight takes that vehicle
    EXPECT_EQ(2, PickVehicle(v, may));
    EXPECT_EQ(2, PickVehicle(v, may)); // never the vehicle not yet in service
    EXPECT_FALSE(v[2].InService);

    QList<VehicleEntry> idle{vehicle("Late", "0", "06/01/2025"), vehicle("A", "0"), vehicle("B", "0")};
    draws = {0.7};
    EXPECT_EQ(2, PickVehicle(idle, may)) << "all weights 0 give the first in service";
    EXPECT_EQ(0, PickVehicle(idle, QDate(2026, 1, 5)));
    EXPECT_EQ(33, MakeVehicleEntry("x", "", "", "", "", EvenShareText(3)).Pct);
    EXPECT_EQ("33.3333333333333", EvenShareText(3).toStdString());
    EXPECT_EQ("25", EvenShareText(4).toStdString());
    EXPECT_EQ(2, MakeVehicleEntry("x", "", "", "", "", "2.5").Pct); // halves to even
}

TEST_F(MileageWizard, ADayWithoutAVehicleIsSkippedAndCounted)
{
    addTransaction("02/03/2025", m_oak, "Repairs", "Before the van");
    addTransaction("02/03/2025", m_quay, "Repairs", "Also before");
    addTransaction("07/08/2025", m_oak, "Repairs", "With the van");
    const TripPreview p = PreviewTrips({2025, 1, 1}, {2025, 12, 31}, {"Repairs"},
                                       {vehicle("Van", "100", "06/01/2025")}, buildings(), 0.2);
    ASSERT_EQ(1, p.Trips.size());
    EXPECT_EQ("07/08/2025", p.Trips[0].Date.toStdString());
    EXPECT_EQ(2, p.Skipped);
    EXPECT_TRUE(PreviewTrips({2025, 1, 1}, {2025, 12, 31}, {}, {vehicle("Van", "1")}, buildings(), 0).Trips.isEmpty());
}

TEST_F(MileageWizard, SubmitStoresOneDecimalHalvesToEvenAndCountsWhatItStored)
{
    EXPECT_DOUBLE_EQ(0.2, RoundOneDecimal(0.25));
    EXPECT_DOUBLE_EQ(0.4, RoundOneDecimal(0.35));
    EXPECT_DOUBLE_EQ(501.1, RoundOneDecimal(501.06));
    TripEntry good{"04/11/2025", "Van", 501.25, 516.34, 15.09, "14 Oak Row", "Boiler", m_oak};
    TripEntry bad = good;
    bad.Date = "not a date";
    const TripSubmitResult r = SubmitTrips({good, bad, good});
    EXPECT_EQ(2, r.Stored);
    EXPECT_EQ(1, r.Refused);
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Mileage");
    ASSERT_EQ(2, rs->RecordCount());
    EXPECT_DOUBLE_EQ(501.2, rs->field("oBegin").toDouble());
    EXPECT_DOUBLE_EQ(516.3, rs->field("oEnd").toDouble());
    EXPECT_DOUBLE_EQ(15.1, rs->field("Mileage").toDouble());
    EXPECT_EQ(0, rs->field("idUser").toInt());
    EXPECT_EQ(0, rs->field("Meal").toCurrency().raw());
    EXPECT_EQ(m_oak, rs->field("IdBuilding").toInt());
}

} // namespace
