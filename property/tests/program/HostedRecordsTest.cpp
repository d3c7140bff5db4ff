// The property records as the program reaches them: work orders from the main window's
// work-order view, a tenant's contacts and incidents in the tenant screen's panels, a tenant's
// document merged from its documents menu, and the building screen's lease and ledger panels.
#include "../widgets/PropertyTestBed.h"

#include "Contacts.h"
#include "FlexGrid.h"
#include "IncidentsPanel.h"
#include "LeaseScreens.h"
#include "RelatedDBs.h"
#include "HostedPanels.h"
#include "ModalScript.h"
#include "RelatedDBm.h"
#include "frmBuilding.h"
#include "frmHollimar.h"
#include "frmIncident.h"
#include "frmWorkOrder.h"

#include "Globals.h"
#include "RecordEditor.h"
#include "RecordTypes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
using HostedRecords = PropertyTest;

TEST_F(HostedRecords, TheWorkOrderViewAddsAndOpensWorkOrders)
{
    auto* main = new frmHollimar;
    main->Setup();
    main->SetSelectedDb(6);
    ASSERT_EQ(main->CurrentView(), 6);
    auto* add = main->findChild<QAction*>("mnuAdd");
    ASSERT_TRUE(add && add->isEnabled());
    add->trigger();
    auto* wo = window<frmWorkOrder>("frmWorkOrder");
    ASSERT_TRUE(wo);
    type(wo, "txtDescription", "Broken window");
    click(wo, "cmdAction_3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const int id = value("SELECT IdWorkOrder FROM WorkOrder", {}).toInt();
    ASSERT_NE(id, 0);
    FlexGrid* grid = main->Grid();
    int row = -1;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0).toInt() == id)
            row = r;
    ASSERT_GE(row, 0);
    grid->SetRow(row);
    auto* edit = main->findChild<QAction*>("mnuEdit");
    ASSERT_TRUE(edit && edit->isEnabled());
    edit->trigger();
    wo = window<frmWorkOrder>("frmWorkOrder");
    ASSERT_TRUE(wo);
    EXPECT_EQ(wo->RecordId(), id);
    EXPECT_EQ(wo->windowTitle(), QStringLiteral("WorkOrder: Broken window"));
}

TEST_F(HostedRecords, TheTenantScreenShowsItsContactsAndIncidents)
{
    ConnectLeaseScreens();
    ConnectPropertyScreens();
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
    insertRow("Contact", "IdContact", {{"dbType", 5}, {"IdRelated", tenant}, {"Description", "Employer"}});
    OpenRecordEditor(5, tenant);
    auto* screen = window<RecordEditor>("frmTenant");
    ASSERT_TRUE(screen);
    auto* contacts = screen->findChild<Contacts*>("ucContacts");
    ASSERT_TRUE(contacts);
    EXPECT_TRUE(contacts->isEnabled());
    EXPECT_EQ(contacts->Grid()->TextMatrix(1, 1), QStringLiteral("Employer"));
    auto* incidents = screen->findChild<IncidentsPanel*>("ucIncidents");
    ASSERT_TRUE(incidents);
    RelatedDBs* list = incidents->List();
    ASSERT_TRUE(list->cmdAdd()->isEnabled());

    click(list, "cmdAdd");
    auto* incident = window<frmIncident>("frmIncident");
    ASSERT_TRUE(incident);
    EXPECT_EQ(incident->IdTenant(), tenant);
    type(incident, "txtDescription", "Late-night noise");
    click(incident, "cmdAction_3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->Grid()->Rows(), 2);
    EXPECT_EQ(list->Grid()->TextMatrix(1, 3), QStringLiteral("Late-night noise"));
    if (auto* tabs = screen->findChild<QTabWidget*>("tab1")) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Contacts"))
                tabs->setCurrentIndex(i);
    }
    grab(screen, "tenant_contacts");
}
} // namespace

namespace {
// A template ticked for tenants is offered on the tenant screen; choosing it keeps the merged copy,
// links it to the tenant, and the screen's files panel lists it.
TEST_F(HostedRecords, ATenantTemplateMergesIntoAKeptCopyThatTheFilesPanelLists)
{
    ConnectLeaseScreens();
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Okafor"}, {"FirstName", "Ada"}});
    QFile file(AppPath + "welcome.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dear <<FirstName>> <<LastName>>");
    file.close();
    insertRow("Doc", "IdDoc", {{"Description", "Welcome"}, {"FilePath", AppPath + "welcome.txt"}, {"selTenant", true}});
    insertRow("Doc", "IdDoc", {{"Description", "Lease only"}, {"FilePath", AppPath + "welcome.txt"}, {"selLease", true}});
    ConfigurationRecord.AssociateDocs = true;
    ConfigurationRecord.DocDirectory = AppPath + "Kept/";
    QDir().mkpath(AppPath + "Kept");

    OpenRecordEditor(dbType::Tenant, tenant);
    auto* screen = window<RecordEditor>("frmTenant");
    ASSERT_TRUE(screen);
    auto* item = screen->findChild<QAction*>("mnuDocItem_1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("&1. Welcome"));
    EXPECT_FALSE(screen->findChild<QAction*>("mnuDocItem_2"));
    item->trigger();
    QFile kept(AppPath + "Kept/Welcome - Okafor.txt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("Dear Ada Okafor"));
    auto* files = screen->findChild<QTreeWidget*>("lvwFile");
    ASSERT_TRUE(files);
    ASSERT_EQ(files->topLevelItemCount(), 1);
    EXPECT_EQ(files->topLevelItem(0)->text(0), QStringLiteral("Welcome - Okafor"));
}
} // namespace

namespace {
// The building screen shows the deposit templates of the building and of the unit shown, kept by
// the lease side's panel.
TEST_F(HostedRecords, TheBuildingScreenHostsItsDepositTemplates)
{
    ConnectLeaseScreens();
    ConnectPropertyScreens();
    const int building = insertRow("Building", "IdBuilding", {{"Address", "3 Quay Street"}});
    const int unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}});
    insertRow("Deposit", "IdDeposit",
              {{"Description", "Keys"}, {"Amount", 25}, {"IsGlobal", false}, {"IdBuilding", building}, {"IdUnit", 0}});
    insertRow("Deposit", "IdDeposit",
              {{"Description", "Pets"}, {"Amount", 50}, {"IsGlobal", false}, {"IdBuilding", 0}, {"IdUnit", unit}});
    OpenRecordEditor(28, building);
    auto* screen = window<RecordEditor>("frmBuilding");
    ASSERT_TRUE(screen);
    auto* panel = screen->findChild<QWidget*>("ucDeposits");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isEnabled());
    auto* grid = panel->findChild<FlexGrid*>("grd");
    ASSERT_TRUE(grid);
    QStringList listed;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        listed << grid->TextMatrix(r, 1);
    EXPECT_EQ(listed, QStringList({"Keys", "Pets"}));
}
} // namespace

namespace {
// A ledger that only records which building and unit the host gives it.
class RecordedLedger : public HostedPanel {
public:
    using HostedPanel::HostedPanel;
    void SetRecord(int dbType, int id) override { (dbType == dbType::Unit ? unit : building) = id; }
    void Refresh() override { ++refreshes; }
    int building = 0, unit = 0, refreshes = 0;
};

struct LedgerStandIn {
    LedgerStandIn()
    {
        RegisterPanel(QStringLiteral("General_Ledger"), [this](QWidget* parent) -> HostedPanel* {
            panel = new RecordedLedger(parent);
            return panel;
        });
    }
    ~LedgerStandIn() { RegisterPanel(QStringLiteral("General_Ledger"), {}); }
    QPointer<RecordedLedger> panel;
};

// Add Unit moves the ledger and the deposit templates to the new unit; the related records keep
// showing the unit they showed.
TEST_F(HostedRecords, ANewUnitTakesTheLedgerAndTheDepositsWithIt)
{
    LedgerStandIn ledger;
    ModalScript dialogs;
    ConnectLeaseScreens();
    ConnectPropertyScreens();
    const int building = insertRow("Building", "IdBuilding", {{"Address", "3 Quay Street"}, {"Multi", true}});
    insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1A"}});
    const int shown = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "1B"}});
    OpenRecordEditor(dbType::Unit, shown);
    auto* screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(ledger.panel);
    EXPECT_EQ(ledger.panel->unit, shown);
    control<QTabWidget>(screen, "tab1")->setCurrentIndex(1); // Unit
    ASSERT_EQ(screen->RelatedRecords()->Id(), shown);

    screen->findChild<QAction*>("mnuAddUnit")->trigger();
    const int added = screen->IdUnit();
    ASSERT_NE(added, shown);
    EXPECT_EQ(control<QLineEdit>(screen, "txtUnit")->text(), QStringLiteral("<new>"));
    EXPECT_EQ(ledger.panel->building, building);
    EXPECT_EQ(ledger.panel->unit, added);
    EXPECT_EQ(screen->RelatedRecords()->Id(), shown);

    auto* deposits = screen->findChild<QWidget*>("ucDeposits");
    ASSERT_TRUE(deposits);
    deposits->findChild<QTabBar*>("tab1")->setCurrentIndex(3); // the unit's own templates
    dialogs.steps.push_back([](QDialog& d) {
        d.findChild<QLineEdit*>("txtItemDescription")->setText("Pets");
        d.findChild<QLineEdit*>("txtAmount")->setText("50");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAction_2"), Qt::LeftButton);
        return d.result();
    });
    click(deposits, "cmdAdd");
    EXPECT_EQ(dialogs.opened, QStringList({"frmDeposit"}));
    EXPECT_EQ(value("SELECT IdUnit FROM Deposit WHERE Description = 'Pets'", {}).toInt(), added);
    auto* grid = deposits->findChild<FlexGrid*>("grd");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Rows() - grid->FixedRows(), 1);
    EXPECT_EQ(grid->TextMatrix(grid->FixedRows(), 1), QStringLiteral("Pets"));
}
} // namespace
