// The report and receipt definitions the suite ships, run as the viewer runs them with the real
// sections: each on a database holding a little of everything, checked against figures worked
// out by hand, and each on a new empty database. Setting MORAVEX_REPORT_PDF_DIR writes every
// report of the first run there as a PDF file to look at.
#include "Database.h"
#include "DocumentWriters.h"
#include "ReportRunFixture.h"
#include "ReportRunner.h"
#include "ReportSections.h"
#include "ShippedReports.h"
#include "TestRows.h"
#include "TestLoan.h"

#include <QDir>
#include <QFile>

namespace {
class ShippedReportsTest : public ReportRunFixture {
protected:
    void SetUp() override
    {
        ReportRunFixture::SetUp();
        InstallReportSections();
        InstallShippedReports();
    }

    int indexOf(const QString& fileName) const { return ShippedReportIndex(fileName); }

    // Runs the shipped file for the record, year and range given; its texts, every page's in order.
    QStringList run(const QString& fileName, int id = 0, const QString& year = QStringLiteral("2024"),
                    int detail = 1)
    {
        const int index = indexOf(fileName);
        EXPECT_GT(index, 0) << fileName.toStdString();
        if (index == 0)
            return {};
        ReportCatalogEntry& entry = ReportCatalog[index - 1];
        entry.SelectedId = id;
        entry.SelectedYear = year;
        entry.DetailLevel = detail;
        entry.DateMode = 4;
        entry.StartDate = QDate(2024, 1, 1);
        entry.EndDate = QDate(2024, 3, 15);
        prompts.requests.clear();
        runner.RunReport(index);
        EXPECT_TRUE(runner.DefinitionErrors().isEmpty())
            << fileName.toStdString() << ": " << runner.DefinitionErrors().join('\n').toStdString();
        EXPECT_TRUE(prompts.requests.isEmpty()) << fileName.toStdString();
        QStringList all;
        for (const Page& page : vp.Document().Pages)
            all += PageTexts(page);
        const QString pdfDir = qEnvironmentVariable("MORAVEX_REPORT_PDF_DIR");
        if (!pdfDir.isEmpty())
            WritePdfDocument(vp.Document(), pdfDir + '/' + fileName + ".pdf", {entry.Description, {}, {}, {}});
        return all;
    }

    // A little of everything: two buildings with units, two tenants on leases with rent logs and
    // deposits, a year's income and expenses, a mortgage, work orders and trips.
    void fillFixture()
    {
        oak = insertRow("Building", "IdBuilding",
                        {{"Address", "12 Oak Street"}, {"City", "Salem"}, {"State", "OR"}, {"PurchDate", "01/15/2020"},
                         {"PurchPrice", 300000.0}, {"DeprBasis", 275000.0}, {"DeprPeriod", 27.5},
                         {"DeprMethod", "Straight Line"}, {"MktValue", 350000.0}});
        elm = insertRow("Building", "IdBuilding", {{"Address", "3 Elm Court"}, {"City", "Salem"}});
        oak1 = insertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "Apt 1"}, {"Rent", 1200.0},
                                             {"Status", "Leased"}, {"Bedrooms", 2.0}});
        oak2 = insertRow("Unit", "IdUnit", {{"IdBuilding", oak}, {"Unit", "Apt 2"}, {"Rent", 950.0},
                                             {"Status", "Avaliable"}, {"Bedrooms", 1.0}});
        elmA = insertRow("Unit", "IdUnit", {{"IdBuilding", elm}, {"Unit", "A"}, {"Rent", 800.5}, {"Status", "Leased"}});
        ann = insertRow("Tenant", "IdTenant",
                                  {{"LastName", "Baker"}, {"FirstName", "Ann"}, {"Status", "Current"},
                                   {"Phone", "503-555-0101"}});
        const int bob = insertRow("Tenant", "IdTenant", {{"LastName", "Cole"}, {"FirstName", "Bob"}, {"Status", "Current"}});
        insertRow("Tenant", "IdTenant", {{"LastName", "Dunn"}, {"FirstName", "Cy"}, {"Status", "Pending"}});
        annLease = insertRow("Lease", "IdLease",
                             {{"IdUnit", oak1}, {"IdTenant", ann}, {"Status", "Contracted"}, {"RentStatus", "Due"},
                              {"Rent", 1200.0}, {"RentDue", 1200.0}, {"DepositTotal", 1200.0},
                              {"DepositPaid", 1200.0}, {"DepositBalance", 1200.0}});
        insertRow("Lease", "IdLease",
                  {{"IdUnit", elmA}, {"IdTenant", bob}, {"Status", "MTM"}, {"RentStatus", "OK"}, {"Rent", 800.5},
                   {"DepositTotal", 500.0}, {"DepositPaid", 500.0}, {"DepositBalance", 500.0}});
        // An ended lease of the vacant unit leaves it vacant.
        insertRow("Lease", "IdLease", {{"IdUnit", oak2}, {"IdTenant", bob}, {"Status", "Expired"}});
        for (const auto& [date, amount, description] :
             {std::tuple{"01/01/2024", 1200.0, "January Rent"}, std::tuple{"01/03/2024", -1200.0, "Payment"},
              std::tuple{"02/01/2024", 1200.0, "February Rent"}, std::tuple{"02/02/2024", -1200.0, "Payment"},
              std::tuple{"03/01/2024", 1200.0, "March Rent"}})
            insertRow("RentLog", "IdRentLog",
                      {{"IdLease", annLease}, {"DatePosted", date}, {"Class", 1}, {"Category", "Rent"},
                       {"Amount", amount}, {"Description", description}});
        const auto transaction = [this](const char* date, double amount, int ien, const char* category,
                                        const char* description) {
            return insertRow("Transactions", "IdTransaction",
                             {{"DateEffective", date}, {"Amount", amount}, {"IEN", ien}, {"TaxCategory", category},
                              {"Description", description}, {"DebitDesc", "Ann Baker"}, {"CreditDesc", "Oak Rentals"},
                              {"IdBuilding", oak}, {"IdUnit", oak1}, {"CheckNum", "1044"}});
        };
        payment = transaction("01/03/2024", 1200, 0, "Rent", "January Rent");
        transaction("02/02/2024", 1200, 0, "Rent", "February Rent");
        transaction("02/10/2024", 45.25, 0, "Late Fees", "Late fee");
        transaction("02/12/2024", 310, 1, "Repairs", "Water heater");
        transaction("03/05/2024", 89.9, 1, "Repairs", "Faucet");
        transaction("03/06/2024", 120, 1, "Utilities", "Water");
        transaction("11/20/2023", 999, 1, "Repairs", "Last year's roof");
        SaveTwelveMonthLoan(mortgage);
        ASSERT_TRUE(db_Execute("UPDATE Mortgage SET Description = 'Oak Street note', IdBuilding = ? WHERE IdMortgage = ?",
                               {oak, mortgage}));
        account = insertRow("Account", "IdAccount",
                            {{"ShowAs", "Valley Plumbing"}, {"AccountType", "Vendor"}, {"City", "Salem"},
                             {"Balance", -310.0}});
        workOrder = insertRow("WorkOrder", "IdWorkOrder",
                  {{"ShortDesc", "Leaking faucet"}, {"IdUnit", oak1}, {"Status", "Completed"}, {"DateOpened", "03/01/2024"},
                   {"Estimate", 100.0}, {"Actual", 89.9}});
        insertRow("WorkOrder", "IdWorkOrder",
                  {{"ShortDesc", "Paint hallway"}, {"IdUnit", elmA}, {"Status", "Open"}, {"DateOpened", "03/10/2024"},
                   {"Estimate", 400.0}, {"Actual", 0.0}});
        for (const auto& [date, vehicle, miles] :
             {std::tuple{"01/05/2024", "Van", 12.5}, std::tuple{"02/07/2024", "Van", 30.0},
              std::tuple{"02/08/2024", "Truck", 8.0}, std::tuple{"12/30/2023", "Van", 99.0}})
            trip = insertRow("Mileage", "IdMileage",
                      {{"EntryDate", date}, {"Vehicle", vehicle}, {"Mileage", miles}, {"Destination", "12 Oak Street"},
                       {"Purpose", "Repairs"}});
    }

    PrintingControl vp;
    ReportRunner runner{vp};
    int oak = 0, elm = 0, oak1 = 0, oak2 = 0, elmA = 0, ann = 0, annLease = 0, payment = 0, mortgage = 0;
    int account = 0, workOrder = 0, trip = 0;
};

bool hasAll(const QStringList& texts, const QStringList& wanted, std::string& missing)
{
    for (const QString& text : wanted) {
        if (!texts.contains(text))
            missing += text.toStdString() + "; ";
    }
    return missing.empty();
}
} // namespace

TEST_F(ShippedReportsTest, TheCatalogueListsTheScratchEntryThenTheReportsThenTheReceipts)
{
    ASSERT_GE(ReportCount, 14);
    EXPECT_EQ(ReportCatalogAt(1)->Kind, ReportKind::Scratch);
    bool receipts = false;
    for (int i = 2; i <= ReportCount; ++i) {
        const ReportCatalogEntry* e = ReportCatalogAt(i);
        receipts = receipts || e->Kind == ReportKind::Receipt;
        EXPECT_EQ(e->Kind == ReportKind::Receipt, receipts) << e->FileName.toStdString() << " after a receipt";
        EXPECT_FALSE(e->Notes.isEmpty()) << e->FileName.toStdString() << " explains itself";
    }
    EXPECT_EQ(ReportCatalogAt(indexOf("RentReceipt.rcpt"))->FormCode, 7);
    EXPECT_EQ(ReportCatalogAt(indexOf("Amortization.rpt"))->SelectKind, 3);
    EXPECT_EQ(ReportCatalogAt(indexOf("TransactionRegister.rpt"))->DateRange, 4);
}

TEST_F(ShippedReportsTest, EveryDefinitionPrintsItsFiguresFromTheFixture)
{
    fillFixture();
    const struct {
        const char* file;
        int* id;
        QStringList wanted;
    } cases[] = {
        {"RentRoll.rpt", nullptr,
         {"Selected Building = 12 Oak Street", "Baker, Ann", "1,200.00", "Total Rent = 2,150.00",
          "Selected Building = 3 Elm Court", "Cole, Bob", "Total Rent = 800.50", "Grand Total Rent = 2,950.50"}},
        {"TenantLedger.rpt", &annLease,
         {"Ann Baker", "12 Oak Street Apt 1", "January Rent", "(1,200.00)", "1,200.00", "0.00", "March Rent"}},
        {"TenantList.rpt", nullptr,
         {"Selected Status = Current", "Baker, Ann", "503-555-0101", "12 Oak Street Apt 1", "Selected Status = Pending",
          "Dunn, Cy"}},
        {"VacancyList.rpt", nullptr, {"12 Oak Street", "Apt 2", "Total Rent = 950.00"}},
        {"IncomeExpense.rpt", nullptr,
         {"Selected Category = Late Fees", "Total Income = 45.25", "Total Income = 2,400.00",
          "Grand Total Income = 2,445.25", "Selected Category = Repairs", "Total Expenses = 399.90",
          "Total Expenses = 120.00", "Grand Total Expenses = 519.90", "Net income", "1,925.35"}},
        {"TransactionRegister.rpt", nullptr, {"Water heater", "(310.00)", "1,200.00", "Faucet", "45.25"}},
        {"BuildingSummary.rpt", &oak,
         {"12 Oak Street", "Purchase Price", "300,000.00", "Apt 1", "Apt 2", "Total Rent = 2,150.00"}},
        {"Amortization.rpt", &mortgage, {"Oak Street note", "10,000.00", "0.00"}},
        {"Depreciation.rpt", &oak, {"275,000.00", "Straight Line"}},
        {"SecurityDeposits.rpt", nullptr,
         {"Selected Building = 12 Oak Street", "Total Held = 1,200.00", "Total Held = 500.00",
          "Grand Total Held = 1,700.00"}},
        {"WorkOrders.rpt", nullptr,
         {"Selected Status = Completed", "Leaking faucet", "Total Cost = 89.90", "Selected Status = Open",
          "Paint hallway", "Grand Total Cost = 89.90"}},
        {"MileageLog.rpt", nullptr,
         {"Selected Vehicle = Truck", "Total Miles = 8", "Selected Vehicle = Van", "Total Miles = 42.5",
          "Grand Total Miles = 50.5"}},
        {"RentReceipt.rcpt", &payment,
         {"Harbor Lane Rentals", "Received from", "Ann Baker", "1,200.00", "Rent: January Rent", "12 Oak Street Apt 1",
          "1044", "Thank you for your payment."}},
        // The records behind the print commands.
        {"TenantRecord.rpt", &ann, {"Baker, Ann", "Last Name", "Baker", "503-555-0101"}},
        {"LeaseRecord.rpt", &annLease, {"Ann Baker", "12 Oak Street Apt 1", "Contracted", "1,200.00"}},
        {"BuildingRecord.rpt", &oak, {"12 Oak Street", "Salem", "300,000.00", "350,000.00"}},
        {"UnitRecord.rpt", &oak1, {"12 Oak Street", "Apt 1", "1,200.00", "No"}},
        {"AccountRecord.rpt", &account, {"Valley Plumbing", "Vendor", "(310.00)"}},
        {"TransactionRecord.rpt", &payment, {"01/03/2024", "January Rent", "1,200.00", "1044", "Ann Baker"}},
        {"WorkOrderRecord.rpt", &workOrder, {"Leaking faucet", "12 Oak Street Apt 1", "Completed", "89.90"}},
        {"MileageRecord.rpt", &trip, {"12/30/2023", "Van", "99", "12 Oak Street"}},
        {"MortgageRecord.rpt", &mortgage, {"Oak Street note", "12 Oak Street", "10,000.00", "6.000 %", "860.66"}},
    };
    for (const auto& c : cases) {
        const QStringList texts = run(QString::fromLatin1(c.file), c.id ? *c.id : 0);
        std::string missing;
        EXPECT_TRUE(hasAll(texts, c.wanted, missing))
            << c.file << " lacks " << missing << "\nprinted: " << texts.join(" | ").toStdString();
        EXPECT_FALSE(texts.contains("No records found.")) << c.file;
    }
}

TEST_F(ShippedReportsTest, TheAmortisationEndsAtABalanceOfNothingAndTheSummaryPrintsCategoryTotals)
{
    fillFixture();
    const QStringList schedule = run(QStringLiteral("Amortization.rpt"), mortgage);
    // The twelfth line: the year's interest to date 327.97, then the balance.
    const int last = int(schedule.lastIndexOf(QStringLiteral("327.97")));
    ASSERT_GE(last, 0) << schedule.join(" | ").toStdString();
    EXPECT_EQ(schedule.value(last + 1), QStringLiteral("0.00"));
    EXPECT_TRUE(schedule.contains(QStringLiteral("10,000.00")));

    const QStringList summary = run(QStringLiteral("IncomeExpense.rpt"), 0, QStringLiteral("2024"), 2);
    std::string missing;
    EXPECT_TRUE(hasAll(summary, {"Rent", "2,400.00", "Repairs", "399.90", "Net income", "1,925.35"}, missing)) << missing;
    EXPECT_FALSE(summary.contains("Water heater")) << "the summary lists no transactions";
    const QStringList lastYear = run(QStringLiteral("IncomeExpense.rpt"), 0, QStringLiteral("2023"));
    EXPECT_TRUE(lastYear.contains("Total Expenses = 999.00"));
}

TEST_F(ShippedReportsTest, OnANewDatabaseEveryDefinitionRunsAndSaysThereIsNothing)
{
    for (int i = 2; i <= ReportCount; ++i) {
        const ReportCatalogEntry* e = ReportCatalogAt(i);
        const QStringList texts = run(e->FileName);
        const bool drawsEngines = e->FileName == QLatin1String("Depreciation.rpt") ||
                                  e->FileName == QLatin1String("RentReceipt.rcpt");
        if (!drawsEngines) {
            EXPECT_TRUE(texts.contains("No records found.")) << e->FileName.toStdString() << ": "
                                                             << texts.join(" | ").toStdString();
        }
    }
    EXPECT_TRUE(run(QStringLiteral("Depreciation.rpt")).contains("Property purchase date has not specified."));
}
