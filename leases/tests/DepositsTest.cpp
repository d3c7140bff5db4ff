// Deposits charged to a new lease from the templates of its scopes, and never from another
// property's templates.
#include "Deposits.h"

#include "Clock.h"
#include "LeaseTestBed.h"

namespace {

class DepositsTest : public LeaseTest {
protected:
    int addTemplate(const QString& description, int amount, bool global, int idBuilding, int idUnit)
    {
        return insertRow("Deposit", "IdDeposit",
                         {{"Description", description}, {"Amount", amount}, {"IsGlobal", global},
                          {"IdBuilding", idBuilding}, {"IdUnit", idUnit}});
    }
};

TEST_F(DepositsTest, GlobalBuildingAndUnitTemplatesAreChargedOnceEach)
{
    Clock::setToday(d(2026, 4, 2));
    const int building = insertRow("Building", "IdBuilding", {{"Address", "3 Quay Street"}});
    const int other = insertRow("Building", "IdBuilding", {{"Address", "9 Mill Row"}});
    const int unit = addUnit(money("900"), building);
    const int otherUnit = addUnit(money("900"), other);
    addTemplate("Security deposit", 100, true, 0, 0);
    addTemplate("Key deposit", 250, false, building, 0);
    addTemplate("Pet deposit", 50, false, 0, unit);
    addTemplate("Other building", 75, false, other, 0);
    addTemplate("Other unit", 30, false, 0, otherUnit);
    addTemplate("Nothing owed", 0, false, building, 0);
    const int lease = addLease({{"IdUnit", unit}});

    ASSERT_TRUE(AddLeaseDeposits(lease, unit));
    EXPECT_EQ((QList<Line>{{"04/02/2026", 3, "Deposit", "100", "Security deposit", 0},
                           {"04/02/2026", 3, "Deposit", "250", "Key deposit", 0},
                           {"04/02/2026", 3, "Deposit", "50", "Pet deposit", 0}}),
              lines(lease));
}

TEST_F(DepositsTest, AUnitWithoutABuildingOrNoUnitTakesOnlyWhatItHas)
{
    Clock::setToday(d(2026, 4, 2));
    const int building = insertRow("Building", "IdBuilding", {{"Address", "3 Quay Street"}});
    const int loose = addUnit(money("900"), 0);
    addTemplate("Security deposit", 100, true, 0, 0);
    addTemplate("Key deposit", 250, false, building, 0);
    addTemplate("Pet deposit", 50, false, 0, loose);
    addTemplate("Another unit", 30, false, 0, addUnit(money("800"), building));

    const int lease = addLease({{"IdUnit", loose}});
    ASSERT_TRUE(AddLeaseDeposits(lease, loose));
    EXPECT_EQ((QList<Line>{{"04/02/2026", 3, "Deposit", "100", "Security deposit", 0},
                           {"04/02/2026", 3, "Deposit", "50", "Pet deposit", 0}}),
              lines(lease))
        << "a building clause for building 0 would have matched every unit template";

    const int noUnit = addLease({{"IdUnit", 0}});
    ASSERT_TRUE(AddLeaseDeposits(noUnit, 0));
    EXPECT_EQ((QList<Line>{{"04/02/2026", 3, "Deposit", "100", "Security deposit", 0}}), lines(noUnit));
}

} // namespace
