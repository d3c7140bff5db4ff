// The views' statements on a fixture database: every view reads its rows, the status and
// hidden conditions, the transactions' day range and filters, and quotes inside values.
#include "ViewQuery.h"
#include "Globals.h"
#include "RecordTypes.h"
#include "ShellTestSupport.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class ViewQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isOpen()) << db.error().toStdString();
        today = QDate(2024, 6, 10);
        owner = InsertRow("Account", "IdAccount",
                          {{"ShowAs", "Ann Owner"}, {"AccountType", "Owner's Rep"}, {"City", "Troy"}});
        InsertRow("Account", "IdAccount",
                  {{"ShowAs", "Hidden Vendor"}, {"AccountType", "Vendor"}, {"Hide", true}});
        lender = InsertRow("Account", "IdAccount", {{"ShowAs", "First Bank"}, {"AccountType", "Mortgagee"}});
        building = InsertRow("Building", "IdBuilding", {{"Address", "12 Elm"}, {"City", "Troy"}});
        unit = InsertRow("Unit", "IdUnit",
                         {{"IdBuilding", building}, {"Unit", "1A"}, {"Status", "Leased"}, {"Rent", 900.0}});
        InsertRow("Unit", "IdUnit",
                  {{"IdBuilding", building}, {"Unit", "1B"}, {"Status", "Avaliable"}, {"Hide", true}});
        tenant = InsertRow(
            "Tenant", "IdTenant",
            {{"LastName", "O'Brien"}, {"FirstName", "Pat"}, {"Initial", "Q"}, {"Status", "Current"}});
        InsertRow("Lease", "IdLease",
                  {{"IdUnit", unit},
                   {"IdTenant", tenant},
                   {"Status", "Contracted"},
                   {"RentStatus", "Late"},
                   {"DateActive", "01/01/2024"},
                   {"Rent", 900.0}});
        InsertRow("Mortgage", "IdMortgage",
                  {{"IdBuilding", building},
                   {"IdMortgagee", lender},
                   {"IdMortgagor", owner},
                   {"Status", "Current"},
                   {"PmtStatus", "Due"},
                   {"CurrentPV", 80000.0},
                   {"CurrentI", 0.065},
                   {"AccountNumber", "L-1"}});
        InsertRow(
            "WorkOrder", "IdWorkOrder",
            {{"IdUnit", unit}, {"ShortDesc", "Leaky tap"}, {"Status", "Open"}, {"DateOpened", "06/01/2024"}});
        InsertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Roof"}, {"Status", "Open"}}); // no unit
        const auto transaction = [&](const char* date, const char* to, int idBuilding) {
            return InsertRow("Transactions", "IdTransaction",
                             {{"DateEffective", date},
                              {"Amount", 10.0},
                              {"DebitDesc", "Pat"},
                              {"CreditDesc", to},
                              {"TaxCategory", "Repairs"},
                              {"IdBuilding", idBuilding}});
        };
        transaction("05/11/2024", "O'Hara Supply", building); // exactly 30 days before today
        transaction("05/10/2024", "Hardware", 0);             // 31 days
        transaction("06/10/2024", "Hardware", building);      // today
        transaction("12/31/2030", "Hardware", 0);             // the future always shows
        transaction("", "Hardware", 0);                       // no date: never shows
    }

    int count(int view, const ViewConditions& c)
    {
        const QString sql = BuildViewSql(view, c, false);
        RecordsetPtr rs = db_OpenRecordset(sql);
        EXPECT_TRUE(rs) << sql.toStdString() << " : " << db_LastError().toStdString();
        return rs ? rs->RecordCount() : -1;
    }
    ViewConditions conditions(const QString& status = "All") const
    {
        ViewConditions c;
        c.status = status;
        c.today = today;
        return c;
    }

    TestDatabase db;
    QDate today;
    int owner = 0, lender = 0, building = 0, unit = 0, tenant = 0;
};

struct StatusCase {
    int view;
    QString status;
    int shown;      // rows with the hidden ones left out
    int withHidden; // rows when hidden ones show
};

TEST_F(ViewQueryTest, EveryViewReadsItsRowsByStatusAndHiddenFlag)
{
    const std::vector<StatusCase> cases = {
        {dbType::Account, "All", 2, 3},
        {dbType::Account, "Owner's Rep", 1, 1}, // a quote inside the status text
        {dbType::Account, "Vendor", 0, 1},
        {dbType::Lease, "All", 1, 1},
        {dbType::Lease, "Contracted", 1, 1},
        {dbType::Lease, "Notice", 0, 0},
        {dbType::Mortgage, "All", 1, 1},
        {dbType::Mortgage, "Closed", 0, 0},
        {dbType::Tenant, "All", 1, 1},
        {dbType::Tenant, "Current", 1, 1},
        {dbType::WorkOrder, "All", 2, 2},
        {dbType::WorkOrder, "Open", 2, 2},
        {dbType::Unit, "All", 1, 2},
        {dbType::Unit, "Avaliable", 0, 1},
    };
    for (const StatusCase& c : cases) {
        ViewConditions v = conditions(c.status);
        EXPECT_EQ(count(c.view, v), c.shown) << c.view << " " << c.status.toStdString();
        v.showHidden = true;
        EXPECT_EQ(count(c.view, v), c.withHidden)
            << c.view << " " << c.status.toStdString() << " with hidden";
    }
}

TEST_F(ViewQueryTest, ColumnsAreTheViewsCaptionsWithTheIdFirst)
{
    const std::vector<std::pair<int, QStringList>> cases = {
        {dbType::Account,
         {"IdAccount", "Description", "City", "State", "Phone", "FAX", "Account Type", "Account Number"}},
        {dbType::Lease,
         {"IdLease", "Status", "Tenant", "Address", "Unit", "Date Active", "Rent", "Rent Status", "Option"}},
        {dbType::Mortgage,
         {"IdMortgage", "Status", "Lender", "Account Number", "Borrower", "Address", "Payment Status",
          "Balance", "I Rate", "Payment"}},
        {dbType::Tenant,
         {"IdTenant", "Status", "Name", "Phone", "Alternate Phone", "Marital Status", "Spouse Name",
          "Email"}},
        {dbType::WorkOrder,
         {"IdWorkOrder", "Status", "Description", "Priority", "Date Opened", "Initiator", "Address", "Unit"}},
        {dbType::Transaction,
         {"IdTransaction", "Effective Date", "From", "To", "Amount", "Category", "Check #", "Description"}},
        {dbType::Unit,
         {"IdUnit", "Status", "Address", "Unit", "City", "State", "Bedrooms", "Bathrooms", "Size", "Rent"}},
    };
    for (const auto& [view, columns] : cases) {
        RecordsetPtr rs = db_OpenRecordset(BuildViewSql(view, conditions(), false));
        ASSERT_TRUE(rs) << view << db_LastError().toStdString();
        QStringList names;
        for (const FieldInfo& f : rs->fields())
            names << f.name;
        EXPECT_EQ(names, columns) << view;
        RecordsetPtr noId = db_OpenRecordset(BuildViewSql(view, conditions(), true));
        ASSERT_TRUE(noId);
        EXPECT_EQ(noId->FieldCount(), columns.size() - 1) << view;
    }
}

TEST_F(ViewQueryTest, RowsCarryJoinedTexts)
{
    RecordsetPtr lease = db_OpenRecordset(BuildViewSql(dbType::Lease, conditions(), false));
    ASSERT_TRUE(lease && lease->RecordCount() == 1);
    EXPECT_EQ(lease->field("Tenant").toString(), QStringLiteral("O'Brien, Pat Q"));
    EXPECT_EQ(lease->field("Address").toString(), QStringLiteral("12 Elm"));
    EXPECT_EQ(lease->field("Date Active").toDate(), QDate(2024, 1, 1));
    RecordsetPtr mortgage = db_OpenRecordset(BuildViewSql(dbType::Mortgage, conditions(), false));
    ASSERT_TRUE(mortgage && mortgage->RecordCount() == 1);
    EXPECT_EQ(mortgage->field("Lender").toString(), QStringLiteral("First Bank"));
    EXPECT_EQ(mortgage->field("Borrower").toString(), QStringLiteral("Ann Owner"));
    EXPECT_DOUBLE_EQ(mortgage->field("I Rate").toDouble(), 6.5);
}

TEST_F(ViewQueryTest, DayRangeHasALowerBoundOnly)
{
    const std::vector<std::pair<int, int>> cases = {{30, 3}, {60, 4}, {0, 4}};
    for (const auto& [days, rows] : cases) {
        ViewConditions c = conditions();
        c.days = days;
        EXPECT_EQ(count(dbType::Transaction, c), rows) << days;
    }
    ViewConditions all = conditions();
    all.days = 0;
    EXPECT_EQ(ViewStartDate(all), QDate(1899, 12, 30));
}

TEST_F(ViewQueryTest, TransactionFilters)
{
    struct FilterCase {
        QString kind, item;
        int value;
        int rows;
    };
    const std::vector<FilterCase> cases = {
        {"None", "O'Hara Supply", 0, 4}, // no kind: no condition
        {"To", "All", 0, 4},             // no item: no condition
        {"To", "O'Hara Supply", 0, 1},   // a quote inside the value
        {"To", "Hardware", 0, 3},
        {"From", "Pat", 0, 4},
        {"Category", "Repairs", 0, 4},
        {"Building", "12 Elm", building, 2},
        {"Building", "no id", 0, 4}, // an item without an id adds nothing
    };
    for (const FilterCase& f : cases) {
        ViewConditions c = conditions();
        c.days = 0;
        c.filterKind = f.kind;
        c.filterItemText = f.item;
        c.filterItemValue = f.value;
        EXPECT_EQ(count(dbType::Transaction, c), f.rows)
            << f.kind.toStdString() << " " << f.item.toStdString();
    }
}

TEST_F(ViewQueryTest, ThePrintedTransactionStatement)
{
    ViewConditions c = conditions();
    c.days = 30;
    c.filterKind = "To";
    c.filterItemText = "O'Hara Supply";
    EXPECT_EQ(BuildViewSql(dbType::Transaction, c, true),
              QStringLiteral("SELECT DateValue(DateEffective) AS [Effective Date], DebitDesc AS [From], "
                             "CreditDesc AS [To], Amount, TaxCategory AS [Category], CheckNum AS [Check #], "
                             "Description FROM Transactions WHERE (DateValue(DateEffective) >= '2024-05-11') "
                             "AND (CreditDesc = 'O''Hara Supply' ) "));
}

TEST_F(ViewQueryTest, AStatusThatSaysWhereInsideQuotesStillGetsItsHiddenCondition)
{
    const QString sql = BuildViewSql(dbType::Tenant, conditions("x where y"), false);
    EXPECT_TRUE(sql.endsWith("WHERE (Status = 'x where y') AND (Tenant.Hide = 0)")) << sql.toStdString();
    EXPECT_EQ(count(dbType::Tenant, conditions("x where y")), 0);
}

TEST_F(ViewQueryTest, FilterItemListsRun)
{
    InsertRow("Mortgage", "IdMortgage", {{"AccountNumber", "NO-LENDER"}, {"IdMortgagee", 0}});
    // A loan without a number is listed by its description, else as a record; one whose lender is
    // unknown or gone is listed by its number alone.
    InsertRow("Mortgage", "IdMortgage", {{"Description", "Bridge loan"}, {"IdMortgagee", 0}});
    const int blank = InsertRow("Mortgage", "IdMortgage", {{"AccountNumber", " "}, {"IdMortgagee", lender}});
    InsertRow("Mortgage", "IdMortgage", {{"AccountNumber", "NULL-LENDER"}});
    InsertRow("Mortgage", "IdMortgage", {{"AccountNumber", "GONE-LENDER"}, {"IdMortgagee", 999999}});
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"To", {"Hardware", "O'Hara Supply"}}, {"Building", {"12 Elm"}},
        {"Unit", {"12 Elm 1A", "12 Elm 1B"}},  {"Tenant", {"O'Brien, Pat Q"}},
        {"Lease", {"O'Brien, 12 Elm 1A"}},     {"Mortgage", {"Bridge loan", "First Bank L-1", QStringLiteral("First Bank Mortgage %1").arg(blank),
                                  "GONE-LENDER", "NO-LENDER", "NULL-LENDER"}},
        {"Work Order", {"Leaky tap", "Roof"}},
    };
    for (const auto& [kind, expected] : cases) {
        RecordsetPtr rs = db_OpenRecordset(FilterItemSql(kind));
        ASSERT_TRUE(rs) << kind.toStdString() << db_LastError().toStdString();
        QStringList items;
        for (; !rs->IsEOF(); rs->MoveNext())
            items << rs->field("Description").toString();
        items.sort();
        EXPECT_EQ(items, expected) << kind.toStdString();
    }
    EXPECT_TRUE(FilterItemSql("None").isEmpty());
}

TEST(ViewDefinitions, NamesFormsAndStatusLists)
{
    struct Expected {
        int code;
        const char* tag;
        int form;
        int statuses;
        const char* typeName;
    };
    const std::vector<Expected> cases = {
        {1, "frmHollimar.Account", 1, 0, "Account"},
        {2, "frmHollimar.Lease", 3, 7, "Lease"},
        {3, "frmHollimar.Mortgage", 5, 2, "Mortgage"},
        {5, "frmHollimar.Tenant", 6, 5, "Tenant"},
        {6, "frmHollimar.WorkOrder", 9, 4, "Work Order"},
        {10, "frmHollimar.Transaction", 7, 0, "Transaction"},
        {29, "frmHollimar.Building", 8, 3, "Unit"},
    };
    for (const Expected& e : cases) {
        const ViewDefinition* v = FindViewDefinition(e.code);
        ASSERT_TRUE(v) << e.code;
        EXPECT_EQ(v->gridTag, QLatin1String(e.tag));
        EXPECT_EQ(v->reportFormCode, e.form);
        EXPECT_EQ(v->statuses.size(), e.statuses);
        EXPECT_EQ(v->typeName, QLatin1String(e.typeName));
    }
    EXPECT_EQ(FindViewDefinition(2)->statuses,
              QStringList({"Pending", "WTW", "MTM", "Contracted", "Notice", "Expired", "Broken"}));
    EXPECT_FALSE(FindViewDefinition(4)->isGrid);
    EXPECT_EQ(FindViewDefinition(12), nullptr);
    EXPECT_EQ(DayRanges().at(DefaultDayRangeIndex).first, QStringLiteral("Last 90 days"));
}
} // namespace
