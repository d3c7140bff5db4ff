// The headless property rules on a fixture database: the ownership total and the primary owner,
// the duplicate tests of links, the statements of the related-record panels, and the unit rows.
#include "OwnershipRules.h"
#include "RelatedQueries.h"
#include "UnitRecords.h"

#include "Database.h"
#include "RecordTypes.h"
#include "TestDatabase.h"
#include "TestRows.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
class PropertyRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(db->isOpen()) << db->error().toStdString();
        building = insertRow("Building", "IdBuilding", {{"Address", "12 Harbour Lane"}, {"Multi", true}});
        other = insertRow("Building", "IdBuilding", {{"Address", "3 Mill Road"}});
    }
    int owner(const QString& name) { return insertRow("Account", "IdAccount", {{"ShowAs", name}, {"AccountType", "Building Owner"}}); }
    int link(int account, double percent, bool primary = false, int inBuilding = 0)
    {
        return insertRow("OwnerLink", "IdOwnerLink",
                         {{"IdBuilding", inBuilding ? inBuilding : building}, {"IdAccount", account},
                          {"Percent", percent}, {"IsPrimary", primary}});
    }
    // The ids a statement lists, in order.
    static QList<int> ids(const RelatedStatement& statement, int hostId)
    {
        QList<int> list;
        RecordsetPtr rs = db_OpenRecordset(statement.sql, {hostId});
        EXPECT_TRUE(rs) << db_LastError().toStdString() << " in " << statement.sql.toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            list << rs->field(0).toInt();
        return list;
    }

    std::unique_ptr<TestDatabase> db;
    int building = 0, other = 0;
};

TEST_F(PropertyRules, SharesThatAddUpAfterRoundingAreWhole)
{
    const struct {
        QList<double> shares;
        bool whole;
        QString notice;
    } cases[] = {
        {{33.3, 33.3, 33.4}, true, "100"},
        {{50, 40}, false, "90"},
        {{100, 40}, false, "140"},
        {{12.5, 12.5}, false, "25"},
        {{}, false, "0"},
    };
    for (const auto& c : cases) {
        db_Execute("DELETE FROM OwnerLink");
        int n = 0;
        for (double share : c.shares)
            link(owner(QStringLiteral("Owner %1").arg(++n)), share);
        const double total = OwnershipTotal(building);
        EXPECT_EQ(OwnershipIsWhole(total), c.whole) << total;
        EXPECT_EQ(OwnershipNotice(total),
                  QStringLiteral("Note: the total ownership for this building is currently %1%").arg(c.notice));
    }
}

TEST_F(PropertyRules, OnePrimaryOwnerPerBuilding)
{
    const int a = link(owner("Ada"), 50, true);
    const int b = link(owner("Ben"), 50, true);
    const int elsewhere = link(owner("Cy"), 100, true, other);
    ASSERT_TRUE(MakeSolePrimaryOwner(building, b));
    EXPECT_EQ(PrimaryOwnerCount(building), 1);
    EXPECT_FALSE(db_GetResult("SELECT IsPrimary FROM OwnerLink WHERE IdOwnerLink = ?", {a}).toBool());
    EXPECT_TRUE(db_GetResult("SELECT IsPrimary FROM OwnerLink WHERE IdOwnerLink = ?", {elsewhere}).toBool());
    ASSERT_TRUE(MakeSolePrimaryOwner(building, 0));
    EXPECT_EQ(PrimaryOwnerCount(building), 0);
    ASSERT_TRUE(SetPrimaryOwner(a));
    EXPECT_EQ(PrimaryOwnerCount(building), 1);
}

TEST_F(PropertyRules, ALinkIsADuplicateOnlyOfAnotherLinkOfTheSamePair)
{
    const int ada = owner("Ada");
    const int first = link(ada, 50);
    EXPECT_TRUE(OwnerLinkExists(0, building, ada));
    EXPECT_FALSE(OwnerLinkExists(first, building, ada));
    EXPECT_FALSE(OwnerLinkExists(0, other, ada));
    const int manager = insertRow("ManagerLink", "IdManagerLink", {{"IdBuilding", building}, {"IdAccount", ada}});
    EXPECT_TRUE(ManagerLinkExists(0, building, ada));
    EXPECT_FALSE(ManagerLinkExists(manager, building, ada));
}

TEST_F(PropertyRules, EachTabListsTheRowsOfItsHost)
{
    const int unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}});
    const int otherUnit = insertRow("Unit", "IdUnit", {{"IdBuilding", other}, {"Unit", "1"}});
    const int account = owner("Ada");
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
    const int manager = insertRow("ManagerLink", "IdManagerLink", {{"IdBuilding", building}, {"IdAccount", account}});
    insertRow("ManagerLink", "IdManagerLink", {{"IdBuilding", other}, {"IdAccount", account}});
    const int ownerLink = link(account, 100);
    const int mortgage = insertRow("Mortgage", "IdMortgage", {{"IdBuilding", building}, {"CurrentI", 0.05}});
    const int contract = insertRow("SvcContract", "IdSvcContract", {{"IdBuilding", building}, {"IdVendor", account}});
    const int lease = insertRow("Lease", "IdLease", {{"IdUnit", unit}, {"IdTenant", tenant}, {"DateActive", "02/01/2025"}});
    insertRow("Lease", "IdLease", {{"IdUnit", otherUnit}, {"IdTenant", tenant}});
    const int appliance = insertRow("Appliance", "IdAppliance", {{"IdUnit", unit}, {"ApplianceType", "Stove"}});
    const int room = insertRow("Room", "IdRoom", {{"IdUnit", unit}, {"RoomType", "Kitchen"}});
    const int content = insertRow("Content", "IdContent", {{"IdUnit", unit}, {"Description", "Sofa"}});

    const std::pair<int, int> expected[] = {
        {dbType::Manager, manager}, {dbType::Owner, ownerLink},   {dbType::Mortgage, mortgage},
        {dbType::ServiceContract, contract}, {dbType::Lease, lease}, {dbType::Appliance, appliance},
        {dbType::Room, room},       {dbType::Content, content},
    };
    for (const auto& [kind, id] : expected) {
        const RelatedStatement statement = RelatedTabStatement(kind);
        const bool unitKind = kind == dbType::Lease || kind == dbType::Appliance || kind == dbType::Room ||
                              kind == dbType::Content;
        EXPECT_EQ(ids(statement, unitKind ? unit : building), QList<int>{id}) << kind;
    }
    // The lease shows its tenant as "Last, First I" and its active date as a date.
    RecordsetPtr rs = db_OpenRecordset(RelatedTabStatement(dbType::Lease).sql, {unit});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->field("Tenant").toString(), QStringLiteral("Quill, Amara "));
    EXPECT_EQ(rs->field("Date Active").toDate(), QDate(2025, 2, 1));
    rs = db_OpenRecordset(RelatedTabStatement(dbType::Mortgage).sql, {building});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_DOUBLE_EQ(rs->field("I Rate").toDouble(), 5.0);
}

TEST_F(PropertyRules, TabsOfEachHostType)
{
    QStringList captions;
    for (const RelatedTab& tab : RelatedTabsOf(dbType::Building) + RelatedTabsOf(dbType::Unit)) {
        captions << tab.caption;
        EXPECT_EQ(RelatedKindOfCaption(tab.caption), tab.childKind);
    }
    EXPECT_EQ(captions, QStringList({"Managers", "Owners", "Mortgages", "Svc Contracts", "Leases", "Appliances",
                                     "Rooms", "Content"}));
    EXPECT_TRUE(RelatedTabsOf(dbType::Tenant).isEmpty());
    EXPECT_EQ(RelatedKindOfCaption("No DB type selected"), 0);
}

TEST_F(PropertyRules, DatedHistoryListsComeNewestFirstAcrossAYearBoundary)
{
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}});
    const int workOrder = insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Leak"}});
    QList<int> incidents, items;
    // Stored in an order where the text order and the date order differ.
    for (const char* date : {"12/30/2024", "01/02/2025", "11/15/2024", "02/01/2025"}) {
        incidents << insertRow("Incident", "IdIncident", {{"IdTenant", tenant}, {"EntryDate", date}});
        items << insertRow("WOItem", "IdWOItem", {{"IdWorkOrder", workOrder}, {"EntryDate", date}});
    }
    EXPECT_EQ(ids(ChildListStatement(dbType::Incident), tenant),
              QList<int>({incidents[3], incidents[1], incidents[0], incidents[2]}));
    EXPECT_EQ(ids(ChildListStatement(dbType::WorkOrderHistory), workOrder),
              QList<int>({items[3], items[1], items[0], items[2]}));
    const int appliance = insertRow("Appliance", "IdAppliance", {{"ApplianceType", "Stove"}});
    const int vendor = owner("Vendor");
    const int contract = insertRow("SvcContract", "IdSvcContract", {{"IdAppliance", appliance}, {"IdVendor", vendor}});
    EXPECT_EQ(ids(ChildListStatement(dbType::ServiceContract), appliance), QList<int>{contract});
    EXPECT_FALSE(ChildListStatement(dbType::Room).isValid());
}

TEST_F(PropertyRules, AnAddedUnitTakesTheDefaultsAndTheFirstUnitIsByNumber)
{
    EXPECT_EQ(FirstUnitOf(building), 0);
    const int b = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "B"}});
    const int a = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "A"}});
    EXPECT_EQ(FirstUnitOf(building), a);
    EXPECT_NE(a, b);
    const int added = AddDefaultUnit(building);
    ASSERT_NE(added, 0);
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Unit WHERE IdUnit = ?", {added});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->field("IdBuilding").toInt(), building);
    EXPECT_EQ(rs->field("Unit").toString(), QStringLiteral("<new>"));
    EXPECT_EQ(rs->field("Status").toString(), UnitStatus::Hold);
    EXPECT_EQ(rs->field("Ccount").toInt(), 0);
    EXPECT_EQ(rs->field("Rent").toCurrency(), Currency());
    EXPECT_FALSE(rs->field("PetAllowed").toBool());
}
} // namespace
