// The room, appliance, content and service-contract editors as a user drives them: opened
// through the dispatcher on a unit, filled in, applied, closed and opened again, their messages,
// and a row deleted elsewhere while its editor is open.
#include "PropertyTestBed.h"

#include "FlexGrid.h"
#include "RecordTypes.h"
#include "RelatedDBm.h"
#include "RelatedDBs.h"
#include "frmBuilding.h"
#include "frmAppliance.h"
#include "frmContent.h"
#include "frmRoom.h"
#include "frmSvcContract.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

namespace {
class InventoryEditors : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        building = insertRow("Building", "IdBuilding", {{"Address", "12 Harbour Lane"}});
        unit = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "2B"}});
        other = insertRow("Building", "IdBuilding", {{"Address", "3 Mill Road"}});
        otherUnit = insertRow("Unit", "IdUnit", {{"IdBuilding", other}, {"Unit", "1"}});
        vendor = insertRow("Account", "IdAccount", {{"ShowAs", "O'Hara; Sons Repair"}, {"AccountType", "Vendor"}});
    }
    template <class T> T* open(int type, const QString& name, int id, int parent = 0, int extra = 0)
    {
        OpenRecordEditor(type, id, parent, 0, extra);
        T* screen = window<T>(name);
        EXPECT_TRUE(screen) << name.toStdString();
        return screen;
    }
    static void typeCombo(QWidget* screen, const QString& name, const QString& text)
    {
        auto* combo = control<QComboBox>(screen, name);
        ASSERT_TRUE(combo && combo->lineEdit());
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(combo->lineEdit(), text);
    }
    static void closeNow(QWidget* screen)
    {
        click(screen, "cmdAction_3");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int building = 0, unit = 0, other = 0, otherUnit = 0, vendor = 0;
};

TEST_F(InventoryEditors, ARoomIsAddedChangedAndReopened)
{
    listen();
    auto* room = open<frmRoom>(9, "frmRoom", 0, unit);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->windowTitle(), QStringLiteral("Adding New Room"));
    EXPECT_EQ(control<QComboBox>(room, "cboIdUnit")->currentData().toInt(), unit);
    EXPECT_FALSE(room->cmdAction(2)->isEnabled());
    typeCombo(room, "cboRoomType", "Bedroom");
    type(room, "txt_0", "12 x 14");
    type(room, "txt_9", "SW 7005; \"Pure White\"");
    control<QCheckBox>(room, "chk_1")->setChecked(true);
    EXPECT_TRUE(room->cmdAction(2)->isEnabled());
    grab(room, "room");
    click(room, "cmdAction_2");
    const int id = room->RecordId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(room->windowTitle(), QStringLiteral("Room: Bedroom"));
    EXPECT_EQ(room->property("Tag").toString(), QString::number(id));
    EXPECT_FALSE(room->cmdAction(2)->isEnabled());
    EXPECT_EQ(notices->notices.last(), (Notice{9, 1, 0}));
    type(room, "txt_2", "Oak");
    closeNow(room);
    EXPECT_FALSE(window<frmRoom>("frmRoom"));

    room = open<frmRoom>(9, "frmRoom", id);
    ASSERT_TRUE(room);
    EXPECT_EQ(control<QComboBox>(room, "cboRoomType")->currentText(), QStringLiteral("Bedroom"));
    EXPECT_EQ(control<QLineEdit>(room, "txt_2")->text(), QStringLiteral("Oak"));
    EXPECT_EQ(control<QLineEdit>(room, "txt_9")->text(), QStringLiteral("SW 7005; \"Pure White\""));
    EXPECT_TRUE(control<QCheckBox>(room, "chk_1")->isChecked());
    EXPECT_EQ(value("SELECT IdUnit FROM Room WHERE IdRoom = ?", {id}).toInt(), unit);
}

TEST_F(InventoryEditors, ARoomDeletedMeanwhileIsWrittenAgainUnderItsId)
{
    const int id = insertRow("Room", "IdRoom", {{"IdUnit", unit}, {"RoomType", "Kitchen"}});
    auto* room = open<frmRoom>(9, "frmRoom", id);
    ASSERT_TRUE(room);
    ASSERT_TRUE(db_Execute("DELETE FROM Room WHERE IdRoom = ?", {id}));
    type(room, "txt_0", "10 x 10");
    closeNow(room);
    EXPECT_EQ(value("SELECT Dimensions FROM Room WHERE IdRoom = ?", {id}).toString(), QStringLiteral("10 x 10"));
    EXPECT_EQ(value("SELECT RoomType FROM Room WHERE IdRoom = ?", {id}).toString(), QStringLiteral("Kitchen"));
    EXPECT_EQ(db_RecordCount("Room"), 1);
}

// Each editor's checks, and the unit every inventory row needs (rooms and contents too: a row of
// unit 0 is reached by no screen).
TEST_F(InventoryEditors, EachEditorListsItsProblemsAndWritesNothing)
{
    struct Case {
        int type;
        const char* window;
        bool noUnits;
        QStringList expected;
    };
    const Case cases[] = {
        {9, "frmRoom", false, {"A room type must be specified."}},
        {20, "frmContent", false, {"A description must be entered."}},
        {8, "frmAppliance", false, {"An appliance type must be specified."}},
        {9, "frmRoom", true, {"No Building / Unit has been selected.", "A room type must be specified."}},
        {20, "frmContent", true, {"No Building / Unit has been selected.", "A description must be entered."}},
        {8, "frmAppliance", true, {"No Building / Unit has been selected.", "An appliance type must be specified."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        if (c.noUnits) {
            ASSERT_TRUE(db_Execute("DELETE FROM Unit"));
        }
        prompts.clear();
        auto* screen = open<RecordEditor>(c.type, c.window, 0, unit);
        ASSERT_TRUE(screen);
        // Blanks only count as nothing.
        if (c.type == 20)
            type(screen, "txtDescription", "   ");
        click(screen, "cmdAction_3");
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].title, QStringLiteral("Whoa!"));
        EXPECT_TRUE(prompts[0].text.startsWith("The following errors have occured:"));
        EXPECT_EQ(prompts[0].text.section('\n', 2).split('\n', Qt::SkipEmptyParts), c.expected)
            << prompts[0].text.toStdString();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(db_RecordCount(recordTypeTable(c.type)), 0);
        closeAll();
    }
}

TEST_F(InventoryEditors, AnUnreadableCostIsRefusedNamingTheField)
{
    auto* appliance = open<frmAppliance>(8, "frmAppliance", 0, unit);
    ASSERT_TRUE(appliance);
    typeCombo(appliance, "cboApplianceType", "Range");
    control<QLineEdit>(appliance, "txt_6")->setText("12.5.0"); // pasted, past the key filter
    click(appliance, "cmdAction_2");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].text.contains("Cost")) << prompts[0].text.toStdString();
    EXPECT_EQ(db_RecordCount("Appliance"), 0);
}

TEST_F(InventoryEditors, AnApplianceGetsAServiceContractOnItsUnitAndBuilding)
{
    auto* appliance = open<frmAppliance>(8, "frmAppliance", 0, unit);
    ASSERT_TRUE(appliance);
    EXPECT_EQ(appliance->windowTitle(), QStringLiteral("Adding New Appliance"));
    EXPECT_EQ(control<QComboBox>(appliance, "cboVendor")->currentText(), QStringLiteral("[ No Account Selected ]"));
    EXPECT_EQ(control<QComboBox>(appliance, "cboDeprMethod")->currentText(), QStringLiteral("Straight Line"));
    RelatedDBs* contracts = appliance->ServiceContracts();
    EXPECT_FALSE(contracts->cmdAdd()->isEnabled());
    const QStringList keys = altKeys(appliance);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << keys.join(' ').toStdString();
    typeCombo(appliance, "cboApplianceType", "Range");
    typeCombo(appliance, "cboManufacturer", "O'Keefe; Merritt");
    type(appliance, "txt_1", "SN-77");
    type(appliance, "txt_6", "1,250.50");
    pick(appliance, "cboVendor", "O'Hara; Sons Repair");
    click(appliance, "cmdAction_2");
    const int id = appliance->RecordId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(appliance->windowTitle(), QStringLiteral("Appliance: O'Keefe; Merritt Range"));
    EXPECT_EQ(value("SELECT Cost FROM Appliance WHERE IdAppliance = ?", {id}).toString(), QStringLiteral("1250.5"));
    EXPECT_EQ(value("SELECT IdVendor FROM Appliance WHERE IdAppliance = ?", {id}).toInt(), vendor);
    EXPECT_EQ(contracts->Id(), id);
    ASSERT_TRUE(contracts->cmdAdd()->isEnabled());
    grab(appliance, "appliance");

    // Add starts the contract on this appliance and its building.
    click(contracts, "cmdAdd");
    auto* contract = window<frmSvcContract>("frmSvcContract");
    ASSERT_TRUE(contract);
    EXPECT_EQ(control<QComboBox>(contract, "cboBuilding")->currentData().toInt(), building);
    EXPECT_EQ(control<QComboBox>(contract, "cboAppliance")->currentData().toInt(), id);
    EXPECT_EQ(control<QComboBox>(contract, "cboAppliance")->currentText(), QStringLiteral("O'Keefe; Merritt Range SN-77"));
    pick(contract, "cboVendor", "O'Hara; Sons Repair");
    type(contract, "txt_4", "Annual service");
    type(contract, "txt_0", "1");
    pick(contract, "cboTermType_0", "Year(s)");
    grab(contract, "svccontract");
    click(contract, "cmdAction_3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window<frmSvcContract>("frmSvcContract"));
    ASSERT_EQ(contracts->Grid()->Rows(), 2);
    EXPECT_EQ(contracts->Grid()->TextMatrix(1, 1), QStringLiteral("O'Hara; Sons Repair"));
    EXPECT_EQ(contracts->Grid()->TextMatrix(1, 4), QStringLiteral("Year(s)"));
    EXPECT_EQ(db_CountWhere("SvcContract", "IdBuilding = ? AND IdAppliance = ?", {building, id}), 1);
}

TEST_F(InventoryEditors, AContractFollowsTheChosenBuildingAndChecksBuildingAndVendor)
{
    const int range = insertRow("Appliance", "IdAppliance",
                                {{"IdUnit", unit}, {"Manufacturer", "Acme"}, {"ApplianceType", "Range"}, {"SN", "1"}});
    insertRow("Appliance", "IdAppliance",
              {{"IdUnit", otherUnit}, {"Manufacturer", "Bolt"}, {"ApplianceType", "Dryer"}, {"SN", "2"}});
    auto* contract = open<frmSvcContract>(22, "frmSvcContract", 0, building, range);
    ASSERT_TRUE(contract);
    EXPECT_EQ(contract->windowTitle(), QStringLiteral("Adding New Service Contract"));
    auto* appliances = control<QComboBox>(contract, "cboAppliance");
    EXPECT_EQ(appliances->count(), 2);
    EXPECT_EQ(appliances->currentData().toInt(), range);
    EXPECT_EQ(control<QComboBox>(contract, "cboBillType")->currentText(), QStringLiteral("Mail"));

    pick(contract, "cboBuilding", "3 Mill Road");
    EXPECT_EQ(appliances->currentIndex(), 0);
    EXPECT_EQ(appliances->itemText(1), QStringLiteral("Bolt Dryer 2"));
    pick(contract, "cboBuilding", "[ No Building Selected ]");
    EXPECT_EQ(appliances->count(), 1);
    EXPECT_EQ(appliances->currentIndex(), -1);
    click(contract, "cmdAction_2");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].text.endsWith("A building must be selected.\nA Vendor must be selected.\n"))
        << prompts[0].text.toStdString();
    EXPECT_EQ(db_RecordCount("SvcContract"), 0);

    // Without appliance, dates, terms or amount it saves, and reopens on the vendor's name.
    pick(contract, "cboBuilding", "12 Harbour Lane");
    pick(contract, "cboVendor", "O'Hara; Sons Repair");
    click(contract, "cmdAction_2");
    const int id = contract->RecordId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(contract->windowTitle(), QStringLiteral("Service Contract: O'Hara; Sons Repair"));
    EXPECT_TRUE(value("SELECT DateStart FROM SvcContract WHERE IdSvcContract = ?", {id}).toString().isEmpty());

    // A building notice refills the list without its "none" entry, keeping the choice.
    BroadcastNotifyUpdate(28, 1, 0);
    auto* buildings = control<QComboBox>(contract, "cboBuilding");
    EXPECT_EQ(buildings->findText("[ No Building Selected ]"), -1);
    EXPECT_EQ(buildings->currentData().toInt(), building);
}

TEST_F(InventoryEditors, ContentIsAddedAndReopened)
{
    auto* content = open<frmContent>(20, "frmContent", 0, unit);
    ASSERT_TRUE(content);
    type(content, "txtDescription", "Sofa, 3-seat; blue");
    type(content, "txt_3", "899.00");
    grab(content, "content");
    closeNow(content);
    const int id = value("SELECT IdContent FROM Content", {}).toInt();
    ASSERT_NE(id, 0);
    content = open<frmContent>(20, "frmContent", id);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->windowTitle(), QStringLiteral("Content: Sofa, 3-seat; blue"));
    EXPECT_EQ(control<QLineEdit>(content, "txt_3")->text(), QStringLiteral("899.00"));
    EXPECT_EQ(control<QComboBox>(content, "cboIdUnit")->currentData().toInt(), unit);
}

// The unit's panel in the building editor adds and opens rooms, appliances and contents.
TEST_F(InventoryEditors, TheUnitPanelAddsAndOpensEachKind)
{
    OpenRecordEditor(29, unit);
    auto* editor = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(editor);
    auto* tabs = editor->findChild<QTabWidget*>("tab1");
    ASSERT_TRUE(tabs);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Unit"))
            tabs->setCurrentIndex(i);
    RelatedDBm* panel = editor->RelatedRecords();
    ASSERT_EQ(panel->dbType(), 29);
    struct Case {
        const char* tab;
        const char* window;
        const char* box;
        const char* text;
    };
    const Case cases[] = {{"Rooms", "frmRoom", "txt_0", "9 x 9"},
                          {"Appliances", "frmAppliance", "txt_0", "M-1"},
                          {"Content", "frmContent", "txtDescription", "Lamp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        for (int i = 0; i < panel->Tabs()->count(); ++i)
            if (panel->Tabs()->tabText(i) == QLatin1String(c.tab))
                panel->Tabs()->setCurrentIndex(i);
        ASSERT_TRUE(panel->cmdAdd()->isEnabled());
        ASSERT_TRUE(panel->cmdEdit()->isEnabled());
        panel->cmdAdd()->click(); // the panel sits on a tab not shown
        auto* child = window<RecordEditor>(c.window);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->ParentId(), unit);
        if (auto* type = child->findChild<QComboBox*>(QString::fromLatin1(c.window) == QLatin1String("frmRoom") ? "cboRoomType" : "cboApplianceType"))
            type->setEditText("Den");
        InventoryEditors::type(child, c.box, c.text);
        closeNow(child);
        ASSERT_EQ(panel->Grid()->Rows(), 2);
        panel->Grid()->SetRow(1);
        panel->cmdEdit()->click();
        child = window<RecordEditor>(c.window);
        ASSERT_TRUE(child);
        EXPECT_EQ(child->RecordId(), panel->SelectedId());
        child->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
