// The building editor's commands: the equity, the depreciation schedule, the property-tax page,
// the report menus and the account notice.
#include "PropertyTestBed.h"

#include "Connection.h"
#include "Globals.h"
#include "Processes.h"
#include "ReportCatalog.h"
#include "ReportServices.h"
#include "frmBuilding.h"

#include <QAction>
#include <QUrl>

namespace {
class BuildingCommands : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        lender = insertRow("Account", "IdAccount", {{"ShowAs", "First Bank"}, {"AccountType", "Mortgagee"}});
        idBuilding = insertRow("Building", "IdBuilding", {{"Address", "7 Anchor Way"}, {"County", "Cumberland"},
                                                          {"State", "me"}, {"TaxAccountNumber", "A-17"}});
        idUnit = insertRow("Unit", "IdUnit", {{"IdBuilding", idBuilding}, {"Unit", "1"}});
    }
    void TearDown() override
    {
        PropertyTest::TearDown();
        SetReportServices({});
        ReportCatalog.clear();
        ReportCount = 0;
    }
    frmBuilding* open()
    {
        OpenRecordEditor(28, idBuilding);
        frmBuilding* screen = window<frmBuilding>("frmBuilding");
        EXPECT_TRUE(screen);
        return screen;
    }
    int lender = 0, idBuilding = 0, idUnit = 0;
};

TEST_F(BuildingCommands, EquityIsTheMarketValueLessEveryMortgageBalance)
{
    for (double balance : {80000.0, 20000.0})
        insertRow("Mortgage", "IdMortgage", {{"IdBuilding", idBuilding}, {"CurrentPV", balance}});
    frmBuilding* screen = open();
    ASSERT_TRUE(screen);
    const struct {
        QString typed, equity;
    } cases[] = {{"150,000", "50,000.00"}, {"", "(100,000.00)"}, {"90000", "(10,000.00)"}};
    for (const auto& c : cases) {
        type(screen, "txtMarketValue", c.typed);
        click(screen, "cmdAction_5");
        EXPECT_EQ(control<QLineEdit>(screen, "txtEquity")->text(), c.equity) << c.typed.toStdString();
    }
    EXPECT_TRUE(control<QPushButton>(screen, "cmdAction_2")->isEnabled());
}

TEST_F(BuildingCommands, TheDepreciationScheduleNeedsABasisAndATermAndOpensOnce)
{
    QList<QVariantList> opened;
    RegisterScreen("frmDepreciation", [&opened](const QVariantList& args) -> QObject* {
        opened << args;
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setProperty("Tag", args.value(0));
        w->show();
        return w;
    });
    frmBuilding* screen = open();
    ASSERT_TRUE(screen);
    click(screen, "cmdAction_4");
    control<QLineEdit>(screen, "txtDeprBasis")->setText("-5"); // pasted past the key filter
    click(screen, "cmdAction_4");
    type(screen, "txtDeprBasis", "120000");
    type(screen, "txtDeprPeriod", "0");
    click(screen, "cmdAction_4");
    EXPECT_EQ(promptTexts(), QStringList({"Depreciation basis must be greater than 0.",
                                          "Depreciation basis must be greater than 0.",
                                          "Depreciation term must be greater than 0."}));
    EXPECT_TRUE(opened.isEmpty());
    type(screen, "txtDeprPeriod", "27.5");
    click(screen, "cmdAction_4");
    click(screen, "cmdAction_4");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(0).toString(), QStringLiteral("d%1").arg(idBuilding));
    EXPECT_EQ(opened[0].value(1).toString(), QString());
    EXPECT_EQ(opened[0].value(2).value<Currency>(), Currency::fromUnits(120000));
    EXPECT_EQ(opened[0].value(3).toString(), QStringLiteral("Straight Line"));
    EXPECT_EQ(opened[0].value(4).toString(), QStringLiteral("7 Anchor Way"));
    EXPECT_DOUBLE_EQ(opened[0].value(5).toDouble(), 27.5);
}

TEST_F(BuildingCommands, TheTaxButtonOpensTheCountyPageWithTheAccount)
{
    {
        Connection refs;
        ASSERT_TRUE(refs.open(db->programFolder() + "References.mdb", Connection::Create | Connection::NoInUseLock));
        ASSERT_TRUE(refs.execute("CREATE TABLE TaxURL (County VARCHAR(50), StateAbbr VARCHAR(2), State VARCHAR(50), "
                                 "URL VARCHAR(255))"));
        ASSERT_TRUE(refs.execute("INSERT INTO TaxURL VALUES ('Cumberland', 'ME', 'Maine', "
                                 "'https://tax.example.com/?acct=<<taxaccount>>')"));
    }
    HasReferencesDb = true;
    QStringList urls;
    const UrlOpener previous = SetUrlOpener([&urls](const QUrl& url) {
        urls << url.toString();
        return true;
    });
    frmBuilding* screen = open();
    ASSERT_TRUE(screen);
    screen->findChild<QAction*>("cmdTaxAccount")->trigger();
    SetUrlOpener(previous);
    HasReferencesDb = false;
    EXPECT_EQ(urls, QStringList({"https://tax.example.com/?acct=A-17"}));
}

TEST_F(BuildingCommands, ReportsOfTheBuildingAndOfTheUnitRunForTheirRecord)
{
    const auto entry = [](const char* description, int kind, int form) {
        ReportCatalogEntry e = NewCatalogEntry(QString::fromLatin1(description) + ".rpt", kind);
        e.Description = QString::fromLatin1(description);
        e.FormCode = form;
        return e;
    };
    ReportCatalog = {NewCatalogEntry(ScratchReportName(), ReportKind::Scratch), entry("Building Sheet", 3, 2),
                     entry("Rent Roll", 2, 2), entry("Unit Sheet", 2, 8), entry("Lease", 2, 3)};
    ReportCount = int(ReportCatalog.size());
    QList<QPair<int, int>> runs;
    SetReportServices({{}, [&runs](int id, int index) { runs << qMakePair(id, index); }});
    frmBuilding* screen = open();
    ASSERT_TRUE(screen);
    QAction* printBuilding = screen->findChild<QAction*>("mnuPrintBuilding");
    ASSERT_TRUE(printBuilding);
    EXPECT_TRUE(printBuilding->isEnabled());
    EXPECT_FALSE(screen->findChild<QAction*>("mnuPrintUnit")->isEnabled());
    QAction* rentRoll = screen->findChild<QAction*>("mnuReportItemB_1");
    // The unit items number on from the building items, so the menu's accelerators stay unique.
    QAction* unitSheet = screen->findChild<QAction*>("mnuReportItemU_2");
    ASSERT_TRUE(rentRoll && unitSheet);
    EXPECT_EQ(rentRoll->text(), QStringLiteral("(&1) [Building] Rent Roll"));
    EXPECT_EQ(unitSheet->text(), QStringLiteral("(&2) [Selected Unit] Unit Sheet"));
    EXPECT_FALSE(screen->findChild<QAction*>("mnuReportItemB_2"));
    EXPECT_FALSE(screen->findChild<QAction*>("mnuReportItemB_0")->isVisible());
    printBuilding->trigger();
    rentRoll->trigger();
    unitSheet->trigger();
    EXPECT_EQ(runs, (QList<QPair<int, int>>{{idBuilding, 2}, {idBuilding, 3}, {idUnit, 4}}));
}

TEST_F(BuildingCommands, AnAccountNoticeRefillsTheCombosAndKeepsTheirChoice)
{
    insertRow("Account", "IdAccount", {{"ShowAs", "Casco Insurance"}, {"AccountType", "Insurance"}});
    frmBuilding* screen = open();
    ASSERT_TRUE(screen);
    pick(screen, "cboInsurance", "Casco Insurance");
    insertRow("Account", "IdAccount", {{"ShowAs", "Bay Insurance"}, {"AccountType", "Insurance"}});
    BroadcastNotifyUpdate(1, 1, 0);
    auto* insurance = control<QComboBox>(screen, "cboInsurance");
    EXPECT_EQ(insurance->count(), 3);
    EXPECT_EQ(insurance->currentText(), QStringLiteral("Casco Insurance"));
    // A refill by a notice is no change of the user's.
    const bool dirtyBefore = control<QPushButton>(screen, "cmdAction_2")->isEnabled();
    BroadcastNotifyUpdate(1, 1, 0);
    EXPECT_EQ(control<QPushButton>(screen, "cmdAction_2")->isEnabled(), dirtyBefore);
}
} // namespace
