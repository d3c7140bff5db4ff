// The work-order, history-item and incident editors as a user drives them: the lists that follow
// the chosen unit, the vendor frame, the history added from the work order and listed by date,
// and an incident's severities and date.
#include "PropertyTestBed.h"

#include "Clock.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "RelatedDBs.h"
#include "frmIncident.h"
#include "frmWoItem.h"
#include "frmWorkOrder.h"

#include <QLabel>
#include <QTabWidget>

namespace {
class WorkOrderEditors : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        Clock::setToday(QDate(2026, 3, 14));
        const int building = insertRow("Building", "IdBuilding", {{"Address", "12 Harbour Lane"}});
        unitA = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "A"}});
        unitB = insertRow("Unit", "IdUnit", {{"IdBuilding", building}, {"Unit", "B"}});
        roomA = insertRow("Room", "IdRoom", {{"IdUnit", unitA}, {"RoomType", "Kitchen"}});
        roomB = insertRow("Room", "IdRoom", {{"IdUnit", unitB}, {"RoomType", "Bath"}});
        applianceA = insertRow("Appliance", "IdAppliance", {{"IdUnit", unitA}, {"ApplianceType", "Range"}});
        owner = insertRow("Account", "IdAccount", {{"ShowAs", "Ada Brandt"}, {"AccountType", "Building Owner"}});
        vendor = insertRow("Account", "IdAccount", {{"ShowAs", "Fix-It; O'Malley"}, {"AccountType", "Vendor"}});
    }
    void TearDown() override
    {
        Clock::reset();
        PropertyTest::TearDown();
    }
    static QComboBox* combo(QWidget* screen, const QString& name) { return control<QComboBox>(screen, name); }
    static QStringList items(QComboBox* c)
    {
        QStringList texts;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        return texts;
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int unitA = 0, unitB = 0, roomA = 0, roomB = 0, applianceA = 0, owner = 0, vendor = 0;
};

TEST_F(WorkOrderEditors, ANewWorkOrderFollowsTheChosenUnitAndVendor)
{
    OpenRecordEditor(6, 0);
    auto* wo = window<frmWorkOrder>("frmWorkOrder");
    ASSERT_TRUE(wo);
    EXPECT_EQ(wo->windowTitle(), QStringLiteral("Adding New WorkOrder"));
    EXPECT_EQ(control<QLabel>(wo, "lblTitle")->text(), QStringLiteral("New WorkOrder (Press Apply to Save)"));
    EXPECT_EQ(combo(wo, "cboIdUnit")->currentText(), QStringLiteral("[ No Unit Selected ]"));
    EXPECT_EQ(items(combo(wo, "cboIdRoom")), QStringList({"[ No Room Selected ]"}));
    EXPECT_EQ(items(combo(wo, "cboIdAppliance")), QStringList({"[ No Appliance Selected ]"}));
    EXPECT_EQ(combo(wo, "cboIdOwner")->currentText(), QStringLiteral("[ No Account Selected ]"));
    EXPECT_EQ(combo(wo, "cboStatus")->currentText(), QStringLiteral("Open"));
    EXPECT_EQ(control<DatePicker>(wo, "dp_0")->CurrentDate(), QDate(2026, 3, 14));
    EXPECT_TRUE(control<DatePicker>(wo, "dp_1")->IsEmpty());
    for (const char* box : {"txtField_9", "txtField_12", "txtField_13", "txtField_14", "txtField_15"})
        EXPECT_FALSE(control<QLineEdit>(wo, box)->isEnabled()) << box;
    EXPECT_FALSE(wo->History()->cmdAdd()->isEnabled());
    const QStringList keys = altKeys(wo);
    // Five menus, four commands, the history's three, and the two files-panel buttons that find a
    // free letter (Open and Vistaglen; Add and Delete have none left).
    EXPECT_EQ(keys.size(), 14);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << keys.join(' ').toStdString();

    type(wo, "txtDescription", "Leaking tap; kitchen");
    pick(wo, "cboIdUnit", "12 Harbour Lane A");
    EXPECT_EQ(items(combo(wo, "cboIdRoom")), QStringList({"[ No Room Selected ]", "Kitchen"}));
    EXPECT_EQ(items(combo(wo, "cboIdAppliance")), QStringList({"[ No Appliance Selected ]", "Range"}));
    pick(wo, "cboIdRoom", "Kitchen");
    pick(wo, "cboIdAppliance", "Range");
    pick(wo, "cboIdOwner", "Ada Brandt");
    pick(wo, "cboIdUnit", "12 Harbour Lane B");
    EXPECT_EQ(items(combo(wo, "cboIdRoom")), QStringList({"[ No Room Selected ]", "Bath"}));
    EXPECT_EQ(combo(wo, "cboIdRoom")->currentIndex(), 0);
    pick(wo, "cboIdUnit", "12 Harbour Lane A");
    pick(wo, "cboIdRoom", "Kitchen");
    pick(wo, "cboIdAppliance", "Range");

    pick(wo, "cboIdVendor", "Fix-It; O'Malley");
    EXPECT_TRUE(control<QLineEdit>(wo, "txtField_13")->isEnabled());
    type(wo, "txtField_9", "Pat");
    type(wo, "txtField_13", "120.00");
    pick(wo, "cboIdVendor", "[ No Account Selected ]");
    EXPECT_FALSE(control<QLineEdit>(wo, "txtField_13")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(wo, "txtField_13")->text(), QStringLiteral("120.00"));
    pick(wo, "cboIdVendor", "Fix-It; O'Malley");
    // A tenant added meanwhile is offered without losing what was typed.
    auto* initiator = combo(wo, "cboInitiator");
    initiator->lineEdit()->setFocus();
    QTest::keyClicks(initiator->lineEdit(), "Mrs. O'Neil");
    insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
    BroadcastNotifyUpdate(5, 1, 0);
    EXPECT_EQ(initiator->count(), 1);
    EXPECT_EQ(initiator->currentText(), QStringLiteral("Mrs. O'Neil"));
    grab(wo, "workorder");
    click(wo, "cmdAction_2");
    const int id = wo->RecordId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(wo->windowTitle(), QStringLiteral("WorkOrder: Leaking tap; kitchen"));
    EXPECT_EQ(control<QLabel>(wo, "lblTitle")->text(), QStringLiteral("Editing WorkOrder: Leaking tap; kitchen"));
    EXPECT_EQ(value("SELECT IdParent FROM WorkOrder WHERE IdWorkOrder = ?", {id}).toInt(), 0);
    EXPECT_EQ(value("SELECT Estimate FROM WorkOrder WHERE IdWorkOrder = ?", {id}).toString(), QStringLiteral("120"));
    EXPECT_TRUE(wo->History()->cmdAdd()->isEnabled());
    click(wo, "cmdAction_3");
    settle();

    // Reopened and saved untouched, it keeps its unit, room, appliance, owner and vendor frame.
    OpenRecordEditor(6, id);
    wo = window<frmWorkOrder>("frmWorkOrder");
    ASSERT_TRUE(wo);
    EXPECT_EQ(combo(wo, "cboIdRoom")->currentData().toInt(), roomA);
    EXPECT_EQ(combo(wo, "cboIdAppliance")->currentData().toInt(), applianceA);
    EXPECT_EQ(combo(wo, "cboIdOwner")->currentData().toInt(), owner);
    EXPECT_TRUE(control<QLineEdit>(wo, "txtField_13")->isEnabled());
    EXPECT_FALSE(wo->cmdAction(2)->isEnabled());
    click(wo, "cmdAction_3");
    settle();
    const auto stored = [id](const char* field) {
        return db_GetResult(QStringLiteral("SELECT %1 FROM WorkOrder WHERE IdWorkOrder = ?").arg(QLatin1String(field)), {id})
            .toInt();
    };
    EXPECT_EQ(stored("IdUnit"), unitA);
    EXPECT_EQ(stored("IdRoom"), roomA);
    EXPECT_EQ(stored("IdAppliance"), applianceA);
    EXPECT_EQ(stored("IdOwner"), owner);
    EXPECT_EQ(stored("IdVendor"), vendor);
    EXPECT_EQ(value("SELECT Initiator FROM WorkOrder WHERE IdWorkOrder = ?", {id}).toString(), QStringLiteral("Mrs. O'Neil"));
}

TEST_F(WorkOrderEditors, HistoryItemsAddedFromTheWorkOrderAreListedNewestFirst)
{
    const int id = insertRow("WorkOrder", "IdWorkOrder", {{"ShortDesc", "Roof"}, {"IdUnit", unitA}});
    OpenRecordEditor(6, id);
    auto* wo = window<frmWorkOrder>("frmWorkOrder");
    ASSERT_TRUE(wo);
    control<QTabWidget>(wo, "tab1")->setCurrentIndex(1);
    RelatedDBs* history = wo->History();
    for (const auto& [date, text] : {std::pair{QDate(2026, 3, 2), "Inspected"}, std::pair{QDate(2026, 3, 9), "Patched"},
                                     std::pair{QDate(2025, 12, 30), "Reported"}}) {
        click(history, "cmdAdd");
        auto* item = window<frmWoItem>("frmWoItem");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->windowTitle(), QStringLiteral("Adding New History Item"));
        EXPECT_EQ(control<DatePicker>(item, "dp")->CurrentDate(), QDate(2026, 3, 14));
        control<DatePicker>(item, "dp")->SetCurrentDate(date);
        type(item, "txtDescription", text);
        click(item, "cmdAction_3");
        settle();
    }
    QStringList listed;
    for (int row = history->Grid()->FixedRows(); row < history->Grid()->Rows(); ++row)
        listed << history->Grid()->TextMatrix(row, 2);
    EXPECT_EQ(listed, QStringList({"Patched", "Inspected", "Reported"}));
    EXPECT_EQ(db_CountWhere("WOItem", "IdWorkOrder = ?", {id}), 3);
    grab(wo, "workorder_history");

    // An item reopened shows its description in the caption; a blank one is refused.
    history->Grid()->SetRow(1);
    click(history, "cmdEdit");
    auto* item = window<frmWoItem>("frmWoItem");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->windowTitle(), QStringLiteral("History: Patched"));
    EXPECT_EQ(item->IdWorkOrder(), id);
    grab(item, "woitem");
    type(item, "txtDescription", "  ");
    click(item, "cmdAction_2");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].text.endsWith("A description must be entered.\n"));
}

TEST_F(WorkOrderEditors, AnIncidentStartsTodayInformationalAndIsSavedForItsTenant)
{
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}});
    listen();
    OpenRecordEditor(7, 0, tenant);
    auto* incident = window<frmIncident>("frmIncident");
    ASSERT_TRUE(incident);
    EXPECT_EQ(incident->windowTitle(), QStringLiteral("Adding New Incident"));
    EXPECT_EQ(control<DatePicker>(incident, "dp")->CurrentDate(), QDate(2026, 3, 14));
    EXPECT_EQ(items(combo(incident, "cboSeverity")),
              QStringList({"0 - Informational", "1 - Caution", "2 - Warning", "3 - Critical"}));
    EXPECT_EQ(combo(incident, "cboSeverity")->currentIndex(), 0);
    EXPECT_FALSE(incident->cmdAction(2)->isEnabled());
    click(incident, "cmdAction_3");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("The following errors have occured:\n\nA description must be entered.\n"));
    EXPECT_EQ(db_RecordCount("Incident"), 0);

    type(incident, "txtDescription", "Loud party; 2 a.m.");
    pick(incident, "cboSeverity", "2 - Warning");
    grab(incident, "incident");
    click(incident, "cmdAction_2");
    const int id = incident->RecordId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(incident->windowTitle(), QStringLiteral("Incident: Loud party; 2 a.m."));
    EXPECT_EQ(incident->property("Tag").toString(), QString::number(id));
    EXPECT_FALSE(incident->cmdAction(2)->isEnabled());
    EXPECT_EQ(notices->notices.last(), (Notice{7, 1, 0}));
    EXPECT_EQ(value("SELECT IdTenant FROM Incident WHERE IdIncident = ?", {id}).toInt(), tenant);
    EXPECT_EQ(value("SELECT Severity FROM Incident WHERE IdIncident = ?", {id}).toString(), QStringLiteral("2 - Warning"));
    EXPECT_EQ(value("SELECT EntryDate FROM Incident WHERE IdIncident = ?", {id}).toString(), QStringLiteral("03/14/2026"));

    // Only the severity changed: closing asks, and No keeps the window.
    pick(incident, "cboSeverity", "3 - Critical");
    EXPECT_TRUE(incident->IsDirty());
    prompts.clear();
    answers = {PromptAnswer::No};
    click(incident, "cmdAction_1");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Close without saving changes?"));
    EXPECT_TRUE(incident->isVisible());

    // Deleted elsewhere, it is written again under its id with its tenant.
    ASSERT_TRUE(db_Execute("DELETE FROM Incident"));
    click(incident, "cmdAction_3");
    settle();
    EXPECT_EQ(value("SELECT IdTenant FROM Incident WHERE IdIncident = ?", {id}).toInt(), tenant);
}
} // namespace
