// Every shipped definition run on a book of a working size (three buildings, 32 units, 27 leases,
// about 500 transactions, a 30-year loan, 40 work orders), its recorded pages read as a reader
// would: each table cell's text drawn whole inside its cell, no amount, date or header word cut
// across two lines, no heading left at a page's foot nor a total at its top, and the amortisation
// schedule in its own column widths on every page.
// Setting MORAVEX_REPORT_PDF_DIR writes every report there as a PDF and an RTF file to look at,
// with the book as "Moravex.mdb".
#include "Database.h"
#include "DocumentWriters.h"
#include "PageBreakChecks.h"
#include "ReportRunFixture.h"
#include "ReportRunner.h"
#include "ReportSections.h"
#include "ShippedReports.h"
#include "TestRows.h"
#include "TextMeasure.h"
#include "Transaction.h"
#include "clsMortgage.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {
struct CellKey {
    int page;
    QRectF cell;
};

class ShippedReportPagesTest : public ReportRunFixture {
protected:
    void SetUp() override
    {
        ReportRunFixture::SetUp();
        InstallReportSections();
        InstallShippedReports();
        fillBook();
        // The book itself too, to open in the programs and look at their report screens.
        const QString pdfDir = qEnvironmentVariable("MORAVEX_REPORT_PDF_DIR");
        if (!pdfDir.isEmpty()) {
            QFile::remove(pdfDir + "/Moravex.mdb");
            QFile::copy(DbFile, pdfDir + "/Moravex.mdb");
        }
    }

    void fillBook()
    {
        Transaction tx; // one write to the disk for the whole book
        static const char* streets[] = {"1450 Willow Creek Boulevard", "22 Harbor View Terrace", "7 Elm Court"};
        static const char* first[] = {"Maximilian", "Ann", "Bartholomew", "Cy", "Dolores", "Evangeline", "Fitz",
                                      "Guadalupe", "Hank"};
        static const char* last[] = {"Featherstonehaugh", "Baker", "O'Donnell-Smythe", "Li", "Vandermeulen",
                                     "Cole"};
        int unitNumber = 0;
        for (int b = 0; b < 3; ++b) {
            const int building = insertRow(
                "Building", "IdBuilding",
                {{"Address", streets[b]}, {"City", "Salem"}, {"County", "Marion"}, {"State", "OR"}, {"Zip", "97301"},
                 {"PropType", "Multi-Family Residential"}, {"YearBuilt", 1978 + b}, {"PurchDate", "01/15/2010"},
                 {"PurchPrice", 1286500.0 + b}, {"DeprBasis", 1150000.0}, {"DeprPeriod", 27.5},
                 {"DeprMethod", "Straight Line"}, {"MktValue", 1875250.0}, {"Equity", 987654.32}});
            buildings.append(building);
            const int units = b == 2 ? 8 : 12;
            for (int u = 0; u < units; ++u, ++unitNumber) {
                const bool leased = unitNumber < 27;
                const int unit = insertRow(
                    "Unit", "IdUnit",
                    {{"IdBuilding", building}, {"Unit", QStringLiteral("Apt %1").arg(101 + u + 100 * (u / 6))},
                     {"Rent", 1086.75 + 37.5 * u}, {"Status", leased ? "Leased" : "Available"},
                     {"Bedrooms", 1.0 + u % 3}, {"Bathrooms", 1.5}, {"SqFt", "1,050"}});
                if (!leased)
                    continue;
                const int tenant = insertRow(
                    "Tenant", "IdTenant",
                    {{"FirstName", first[unitNumber % 9]}, {"LastName", last[unitNumber % 6]},
                     {"Status", "Current"}, {"Phone", "(503) 555-0147"},
                     {"Email", QStringLiteral("%1.%2@example.com").arg(first[unitNumber % 9]).arg(unitNumber)}});
                const int lease = insertRow(
                    "Lease", "IdLease",
                    {{"IdUnit", unit}, {"IdTenant", tenant}, {"Status", unitNumber % 5 ? "Contracted" : "Notice"},
                     {"RentStatus", "Due"}, {"DateActive", "06/01/2023"}, {"DateNextDue", "04/01/2024"},
                     {"TermType", "Annual"}, {"Term", 12}, {"Rent", 1086.75 + 37.5 * u}, {"RentDue", 10327.97},
                     {"DepositTotal", 2173.5}, {"DepositPaid", 2173.5}, {"DepositRefunded", 1086.75},
                     {"DepositCharged", 1015.25}, {"DepositBalance", 71.5}});
                leases.append(lease);
                tenants.append(tenant);
                unitIds.append(unit);
                for (int m = 1; m <= 12; ++m) {
                    insertRow("RentLog", "IdRentLog",
                              {{"IdLease", lease}, {"DatePosted", QStringLiteral("%1/01/2024").arg(m, 2, 10, QChar('0'))},
                               {"Class", 1}, {"Category", "Rent"}, {"Amount", 1086.75 + 37.5 * u},
                               {"Description", "Monthly rent"}});
                    transaction = insertRow("Transactions", "IdTransaction",
                              {{"DateEffective", QStringLiteral("%1/03/2024").arg(m, 2, 10, QChar('0'))},
                               {"Amount", 1086.75 + 37.5 * u}, {"IEN", 0}, {"TaxCategory", "Rent"},
                               {"Description", "Rent payment"}, {"CheckNum", QString::number(10440 + m)},
                               {"DebitDesc", QStringLiteral("%1 %2").arg(first[unitNumber % 9], last[unitNumber % 6])},
                               {"CreditDesc", "Willow Creek Operating"}, {"IdBuilding", building}});
                }
            }
        }
        for (int i = 0; i < 180; ++i)
            insertRow("Transactions", "IdTransaction",
                      {{"DateEffective", QStringLiteral("%1/%2/2024").arg(1 + i % 12, 2, 10, QChar('0'))
                                             .arg(1 + i % 28, 2, 10, QChar('0'))},
                       {"Amount", 12345.67 - 61.3 * i}, {"IEN", 1}, {"TaxCategory", "Repairs and Maintenance"},
                       {"Description", "Replaced water heater and expansion tank"}, {"CheckNum", "2051"},
                       {"DebitDesc", "Willow Creek Operating"}, {"CreditDesc", "Valley Plumbing & Heating"}});
        account = insertRow("Account", "IdAccount",
                            {{"ShowAs", "Valley Plumbing & Heating"}, {"AccountType", "Vendor"}, {"City", "Salem"},
                             {"Balance", -10327.97}});
        for (int i = 0; i < 40; ++i)
            workOrder = insertRow("WorkOrder", "IdWorkOrder",
                      {{"ShortDesc", "Replace kitchen faucet cartridge"},
                       {"Status", i % 3 ? "Completed" : "Open"}, {"Priority", 1 + i % 3},
                       {"Initiator", "Tenant"}, {"Tech", "Valley Plumbing & Heating"},
                       {"DateOpened", "10/12/2024"}, {"DateClosed", i % 3 ? "10/28/2024" : ""},
                       {"Estimate", 1250.0}, {"Actual", 1086.75}, {"IdUnit", unitIds[i % 27]}});
        for (int i = 0; i < 30; ++i)
            trip = insertRow("Mileage", "IdMileage",
                      {{"EntryDate", QStringLiteral("%1/15/2024").arg(1 + i % 12, 2, 10, QChar('0'))},
                       {"Vehicle", i % 2 ? "Ford Transit Van" : "Truck"}, {"Mileage", 123.5},
                       {"Destination", "1450 Willow Creek Boulevard"}, {"Purpose", "Repairs"}});
        clsMortgage loan;
        loan.setOrigPV(300000);
        loan.setOrigPer(360);
        loan.setOrigRate(6.5);
        loan.setFirstDue(QStringLiteral("10/1/2024"));
        ASSERT_TRUE(loan.ReCalc());
        mortgage = db_NextId();
        ASSERT_TRUE(loan.SaveMtg(mortgage)) << loan.lastError().toStdString();
        ASSERT_TRUE(db_Execute("UPDATE Mortgage SET Description = 'Willow Creek first mortgage', IdBuilding = ? "
                               "WHERE IdMortgage = ?",
                               {buildings[0], mortgage}));
        ASSERT_TRUE(tx.commit());
    }

    int indexOf(const QString& fileName) const { return ShippedReportIndex(fileName); }

    const PageDocument& run(const QString& fileName, int id)
    {
        const int index = indexOf(fileName);
        EXPECT_GT(index, 0) << fileName.toStdString();
        ReportCatalogEntry& entry = ReportCatalog[qMax(0, index - 1)];
        entry.SelectedId = id;
        entry.SelectedYear = QStringLiteral("2024");
        entry.DetailLevel = 1;
        entry.DateMode = 4;
        entry.StartDate = QDate(2024, 1, 1);
        entry.EndDate = QDate(2024, 12, 31);
        runner.RunReport(index);
        const QString pdfDir = qEnvironmentVariable("MORAVEX_REPORT_PDF_DIR");
        if (!pdfDir.isEmpty()) {
            WritePdfDocument(vp.Document(), pdfDir + '/' + fileName + ".pdf", {entry.Description, {}, {}, {}});
            WriteRtfDocument(vp.Document(), pdfDir + '/' + fileName + ".rtf");
        }
        return vp.Document();
    }

    // Every shipped definition with the record it is run for.
    QList<QPair<QString, int>> shippedReports() const;

    PrintingControl vp;
    ReportRunner runner{vp};
    QList<int> buildings;
    QList<int> leases;
    QList<int> tenants;
    QList<int> unitIds;
    int mortgage = 0, transaction = 0, account = 0, workOrder = 0, trip = 0;
};

// The problems of a document's table cells, one line each; empty when every cell reads whole.
QStringList cellProblems(const PageDocument& doc, bool fullSize)
{
    QSet<QString> cellTexts;
    double tableFontSize = 0;
    for (const FlowBlock& block : doc.Flow) {
        if (block.BlockKind != FlowBlock::Kind::Table)
            continue;
        tableFontSize = block.TableFont.Size;
        for (const QList<FlowTableCell>& row : block.Rows) {
            for (const FlowTableCell& cell : row)
                cellTexts.insert(cell.Text.simplified());
        }
    }
    QStringList problems;
    for (int p = 0; p < doc.PageCount(); ++p) {
        QList<CellKey> keys;
        QStringList joined;
        for (const DrawCall& call : doc.Pages[p].Calls) {
            if (call.Kind != DrawKind::Text || call.Cell.isEmpty())
                continue;
            const QString where = QStringLiteral("page %1 \"%2\": ").arg(p + 1).arg(call.Text);
            if (call.Clip)
                problems << where + "cut off at its cell";
            if (call.Box.left() < call.Cell.left() - 0.5 || call.Box.right() > call.Cell.right() + 0.5)
                problems << where + "box leaves its cell";
            if (TextMeasure::width(call.Text, call.Font) > call.Box.width() + 0.5)
                problems << where + "wider than its box";
            if (fullSize && call.Font.Size < tableFontSize)
                problems << where + QStringLiteral("drawn at %1 pt").arg(call.Font.Size);
            // The shipped columns are wide enough to keep the table style's 4 pt padding, so the
            // exported documents, which keep it always, read whole too.
            if (fullSize && call.Box.left() - call.Cell.left() < 80 - 0.5)
                problems << where + "takes its cell's padding";
            if (!keys.isEmpty() && keys.last().cell == call.Cell) {
                joined.last() += ' ' + call.Text;
            } else {
                keys.append({p, call.Cell});
                joined.append(call.Text);
            }
        }
        for (const QString& text : joined) {
            if (!cellTexts.contains(text.simplified()))
                problems << QStringLiteral("page %1: a word is cut: \"%2\"").arg(p + 1).arg(text);
        }
    }
    return problems;
}
} // namespace

QList<QPair<QString, int>> ShippedReportPagesTest::shippedReports() const
{
    return {
        {"RentRoll.rpt", 0}, {"VacancyList.rpt", 0}, {"BuildingSummary.rpt", buildings[0]},
        {"TenantList.rpt", 0}, {"TenantLedger.rpt", leases[0]}, {"WorkOrders.rpt", 0}, {"MileageLog.rpt", 0},
        {"IncomeExpense.rpt", 0}, {"TransactionRegister.rpt", 0}, {"SecurityDeposits.rpt", 0},
        {"Depreciation.rpt", buildings[0]}, {"TenantRecord.rpt", tenants[2]}, {"LeaseRecord.rpt", leases[0]},
        {"BuildingRecord.rpt", buildings[0]}, {"UnitRecord.rpt", unitIds[0]},
        {"TransactionRecord.rpt", transaction}, {"WorkOrderRecord.rpt", workOrder}, {"AccountRecord.rpt", account},
        {"MileageRecord.rpt", trip}, {"MortgageRecord.rpt", mortgage}, {"Amortization.rpt", mortgage},
        {"RentReceipt.rcpt", transaction}};
}

TEST_F(ShippedReportPagesTest, EveryShippedReportDrawsEachCellWholeInsideItsCell)
{
    const QList<QPair<QString, int>> reports = shippedReports();
    int checked = 0;
    for (const auto& [file, id] : reports) {
        const PageDocument& doc = run(file, id);
        const QStringList problems = cellProblems(doc, file != QLatin1String("Amortization.rpt"));
        EXPECT_TRUE(problems.isEmpty()) << file.toStdString() << " (" << problems.size() << "):\n"
                                        << problems.mid(0, 12).join('\n').toStdString();
        ++checked;
    }
    // Every shipped report is among them.
    EXPECT_EQ(checked, ReportCount - 1);
}

TEST_F(ShippedReportPagesTest, NoShippedReportLeavesAHeadingAtThePageFootStartsAPageWithATotalOrDrawsPastIt)
{
    for (const auto& [file, id] : shippedReports()) {
        const QStringList problems = pageBreakProblems(run(file, id));
        EXPECT_TRUE(problems.isEmpty()) << file.toStdString() << ":\n" << problems.join('\n').toStdString();
    }
}

TEST_F(ShippedReportPagesTest, TheAmortisationScheduleKeepsItsColumnWidthsOnEveryPage)
{
    const PageDocument& doc = run(QStringLiteral("Amortization.rpt"), mortgage);
    const double printable = doc.PageSize.width() - doc.MarginLeft - doc.MarginRight;
    const double column = printable * 6.25 / 100;
    int schedulePages = 0;
    for (int p = 0; p < doc.PageCount(); ++p) {
        bool onPage = false;
        for (const DrawCall& call : doc.Pages[p].Calls) {
            if (call.Kind != DrawKind::Text || call.Cell.isEmpty())
                continue;
            if (call.Text == QLatin1String("Remaining"))
                onPage = true;
            if (onPage) {
                EXPECT_NEAR(call.Cell.width(), column, 1) << "page " << p + 1 << " " << call.Text.toStdString();
            }
        }
        schedulePages += onPage ? 1 : 0;
    }
    EXPECT_GE(schedulePages, 10);
}
