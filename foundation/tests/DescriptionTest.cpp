#include "DeleteFixture.h"

#include "Configuration.h"
#include "Database.h"
#include "Descriptions.h"
#include "RecordTypes.h"

using namespace fixture;

namespace {
class DescriptionTest : public DeleteFixture {};

struct DescriptionCase {
    int type;
    int id;
    int maxLength;
    bool shortForm;
    const char* text;
};
} // namespace

TEST_F(DescriptionTest, EveryRecordTypeIncludingMissingRowsAndNullParts)
{
    insert("Tenant", {{"IdTenant", 560}, {"LastName", "Doe"}, {"FirstName", "Ann"}, {"Initial", ""}});
    insert("Tenant", {{"IdTenant", 561}, {"LastName", "Nofirst"}});
    insert("Lease", {{"IdLease", 562}, {"IdUnit", Unit1}, {"IdTenant", 9999}});
    insert("Building", {{"IdBuilding", 563}, {"Address", "1 Null Way"}}); // no city or state
    insert("Mortgage", {{"IdMortgage", 564}, {"AccountNumber", "LN-9"}, {"Description", " "}});
    insert("Mortgage", {{"IdMortgage", 565}});
    const std::vector<DescriptionCase> cases = {
        {dbType::Account, Owner1, 0, false, "Ada Owner"},
        {dbType::Owner, Owner1, 0, false, "Ada Owner"},
        {dbType::Manager, Manager1, 0, false, "Max Manager"},
        {dbType::AccountOwner, Owner1, 0, false, "Ada Owner"},
        {dbType::AccountManager, Manager1, 0, false, "Max Manager"},
        {dbType::AccountVendor, Vendor1, 0, false, "Vic Vendor"},
        {dbType::AccountMortgagee, Vendor1, 0, false, "Vic Vendor"},
        {dbType::AccountUtility, Vendor1, 0, false, "Vic Vendor"},
        {dbType::Account, 99999, 0, false, ""},
        {dbType::Lease, Lease1, 0, false, "Smith, 12 Oak St A"},
        {dbType::Lease, 562, 0, false, ""}, // its tenant is gone
        {dbType::Mortgage, Mortgage1, 0, false, "First loan"},
        {dbType::Mortgage, 564, 0, false, "LN-9"},         // a blank description: named as lists name it
        {dbType::Mortgage, 565, 0, false, "Mortgage 565"}, // neither description nor number
        {dbType::Mortgage, 99999, 0, false, ""},
        {dbType::Tenant, Tenant1, 0, false, "Smith, Jane Q"},
        {dbType::Tenant, Tenant2, 0, false, "Jones, Tom"}, // Null initial
        {dbType::Tenant, 560, 0, false, "Doe, Ann"},       // empty initial
        {dbType::Tenant, 561, 0, false, ""},               // Null first name
        {dbType::Appliance, Appliance1, 0, false, "Acme Stove"},
        {dbType::Room, Room1, 0, false, "Kitchen"},
        {dbType::Building, Building1, 0, false, "12 Oak St, Springfield IL"},
        {dbType::Building, Building1, 0, true, "12 Oak St"},
        {dbType::Building, 563, 0, false, ""},
        {dbType::Building, 563, 0, true, "1 Null Way"},
        {dbType::Building, Building1, 6, false, "12 Oak"},
        {dbType::Unit, Unit1, 0, false, "12 Oak St A"},
        {dbType::Unit, LoneUnit, 0, false, ""}, // no building claims it
        {dbType::Tenant, Tenant1, 5, false, "Smith"},
        {dbType::WorkOrder, WorkOrder1, 0, false, ""},
        {dbType::Transaction, RentTrans, 0, false, ""},
        {dbType::RentLog, RentUnpaid, 0, false, ""},
        {dbType::None, 0, 0, false, ""},
        {dbType::BuildingMulti, Building1, 0, false, ""},
        {99, Owner1, 0, false, ""},
    };
    for (const DescriptionCase& c : cases) {
        EXPECT_EQ(db_GetDescription(c.type, c.id, c.maxLength, c.shortForm), QString::fromUtf8(c.text))
            << "type " << c.type << " id " << c.id;
    }
}

namespace {
std::vector<std::pair<QString, int>> entries(const RecordList& list)
{
    std::vector<std::pair<QString, int>> out;
    for (const RecordListEntry& e : list.entries)
        out.emplace_back(e.text, e.id);
    return out;
}
using Entries = std::vector<std::pair<QString, int>>;
} // namespace

TEST_F(DescriptionTest, ListsByTypeSortedByTextWithTheirNoneEntries)
{
    insert("Account", {{"IdAccount", 440}, {"AccountType", "Vendor"}, {"ShowAs", "aaron plumbing"}});
    EXPECT_EQ(entries(db_RecordListByType(dbType::Account)), (Entries{{"aaron plumbing", 440},
                                                                      {"Ada Owner", 400},
                                                                      {"Bea Owner", 430},
                                                                      {"Max Manager", 410},
                                                                      {"Vic Vendor", 420}}));
    EXPECT_EQ(db_RecordListByType(dbType::Account).noneEntry, QStringLiteral("[ No Account Selected ]"));
    EXPECT_EQ(entries(db_RecordListByType(dbType::Owner)), (Entries{{"Ada Owner", 400}, {"Bea Owner", 430}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::AccountManager)), (Entries{{"Max Manager", 410}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::AccountVendor)),
              (Entries{{"aaron plumbing", 440}, {"Vic Vendor", 420}}));
    EXPECT_TRUE(entries(db_RecordListByType(dbType::AccountBank)).empty());
    EXPECT_TRUE(db_RecordListByType(dbType::AccountBank).hasQuery);

    EXPECT_EQ(entries(db_RecordListByType(dbType::Tenant)),
              (Entries{{"Jones, Tom", 530}, {"Smith, Jane Q", 500}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::Lease)),
              (Entries{{"Jones, 7 Elm Rd 1", 540}, {"Smith, 12 Oak St A", 510}}));
    // Listed and sorted by account number, not by the mortgage's own Description.
    insert("Mortgage", {{"IdMortgage", 710}, {"AccountNumber", "LN-0"}, {"Description", "Zebra loan"}});
    EXPECT_EQ(entries(db_RecordListByType(dbType::Mortgage)), (Entries{{"LN-0", 710}, {"LN-1", 700}}));
    // One without an account number (Null, empty or blanks) is listed by its description instead.
    insert("Mortgage", {{"IdMortgage", 720}, {"Description", "Bridge loan"}});
    insert("Mortgage", {{"IdMortgage", 730}, {"AccountNumber", ""}, {"Description", "Car park loan"}});
    insert("Mortgage", {{"IdMortgage", 740}, {"AccountNumber", "  "}, {"Description", "Annex loan"}});
    EXPECT_EQ(entries(db_RecordListByType(dbType::Mortgage)),
              (Entries{{"Annex loan", 740}, {"Bridge loan", 720}, {"Car park loan", 730}, {"LN-0", 710}, {"LN-1", 700}}));
    // With no description either, the record itself.
    insert("Mortgage", {{"IdMortgage", 750}});
    insert("Mortgage", {{"IdMortgage", 760}, {"AccountNumber", "  "}, {"Description", "   "}});
    EXPECT_EQ(entries(db_RecordListByType(dbType::Mortgage)),
              (Entries{{"Annex loan", 740}, {"Bridge loan", 720}, {"Car park loan", 730}, {"LN-0", 710}, {"LN-1", 700},
                       {"Mortgage 750", 750}, {"Mortgage 760", 760}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::WorkOrder)), (Entries{{"Leaky tap", 900}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::Appliance, Unit1)), (Entries{{"Stove", 950}}));
    EXPECT_TRUE(entries(db_RecordListByType(dbType::Appliance, Unit2)).empty());
    EXPECT_EQ(entries(db_RecordListByType(dbType::Room, Unit1)), (Entries{{"Kitchen", 970}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::User)), (Entries{{"Administrator", 1}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::Building)),
              (Entries{{"12 Oak St", 100}, {"7 Elm Rd", 200}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::BuildingMulti)), (Entries{{"12 Oak St", 100}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::BuildingSingle)), (Entries{{"7 Elm Rd", 200}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::Unit)),
              (Entries{{"12 Oak St A", 101}, {"12 Oak St B", 102}, {"7 Elm Rd 1", 201}}));
    EXPECT_EQ(entries(db_RecordListByType(dbType::Unit, Building1)), (Entries{{"A", 101}, {"B", 102}}));

    const std::vector<std::pair<int, const char*>> noneEntries = {
        {dbType::Lease, "[ No Lease Selected ]"},
        {dbType::Mortgage, "[ No Mortgage Selected ]"},
        {dbType::Tenant, "[ No Tenant Selected ]"},
        {dbType::WorkOrder, "[ No Work Order Selected ]"},
        {dbType::Appliance, "[ No Appliance Selected ]"},
        {dbType::Room, "[ No Room Selected ]"},
        {dbType::User, "[ No User Selected ]"},
        {dbType::BuildingSingle, "[ No Building Selected ]"},
        {dbType::Unit, "[ No Unit Selected ]"},
        {dbType::AccountUtility, "[ No Account Selected ]"},
        {dbType::TransCategory, ""}};
    for (const auto& [type, text] : noneEntries)
        EXPECT_EQ(db_RecordListByType(type).noneEntry, QString::fromUtf8(text)) << type;
}

TEST_F(DescriptionTest, ShowAllAccountsLiftsTheAccountTypeFilter)
{
    ConfigurationRecord.ShowAllAccounts = true;
    EXPECT_EQ(db_RecordListByType(dbType::Owner).entries.size(), 4u);
    EXPECT_EQ(db_RecordListByType(dbType::AccountMortgagee).entries.size(), 4u);
    ConfigurationRecord.ShowAllAccounts = false;
    EXPECT_EQ(db_RecordListByType(dbType::AccountMortgagee).entries.size(), 0u);
}

TEST_F(DescriptionTest, CategoriesCarryTheirClassAndTypesWithoutAListHaveNoQuery)
{
    const RecordList categories = db_RecordListByType(dbType::TransCategory);
    ASSERT_EQ(categories.entries.size(), 26u);
    EXPECT_EQ(categories.entries.front().text, QStringLiteral("Advertising"));
    EXPECT_EQ(categories.entries.front().id, int(IEN::Expenses));
    EXPECT_EQ(categories.entries.back().text, QStringLiteral("Vending"));
    EXPECT_EQ(categories.entries.back().id, int(IEN::Income));

    for (int type : std::vector<int>{dbType::None, dbType::Transaction, dbType::Alert, dbType::RentLog,
                                     dbType::Deposit, 39, 41})
        EXPECT_FALSE(db_RecordListByType(type).hasQuery) << type;
}
