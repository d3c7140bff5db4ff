// The building and unit editor as a user drives it on a fixture database: a new building from
// scratch, validation, adding and switching units, a stored building without units, the ZIP
// lookup, the unsaved-notes question, the masked alarm codes and the related-records panel.
#include "PropertyTestBed.h"

#include "Connection.h"
#include "FlexGrid.h"
#include "Globals.h"
#include "RecordTypes.h"
#include "RelatedDBm.h"
#include "TestRows.h"
#include "frmBuilding.h"
#include "frmDBExplorer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
class BuildingEditor : public PropertyTest {
protected:
    frmBuilding* open(int dbType, int id)
    {
        OpenRecordEditor(dbType, id);
        frmBuilding* screen = window<frmBuilding>("frmBuilding");
        EXPECT_TRUE(screen);
        return screen;
    }
    static QAction* action(QWidget* screen, const QString& name)
    {
        auto* a = screen->findChild<QAction*>(name);
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }
    static QString text(QWidget* screen, const QString& name) { return control<QLineEdit>(screen, name)->text(); }
    static bool applyEnabled(QWidget* screen) { return control<QPushButton>(screen, "cmdAction_2")->isEnabled(); }
    int building(const Fields& fields) { return insertRow("Building", "IdBuilding", fields); }
    int unit(int idBuilding, const Fields& fields)
    {
        Fields all = fields;
        all.insert("IdBuilding", idBuilding);
        return insertRow("Unit", "IdUnit", all);
    }
    static int count(const QString& table) { return db_RecordCount(table); }
};

TEST_F(BuildingEditor, ANewSingleUnitBuildingIsSavedBuildingFirstThenItsUnit)
{
    ConfigurationRecord.DefaultCounty = "Harbour";
    ConfigurationRecord.DefaultState = "ME";
    ASSERT_TRUE(CanOpenRecordEditor(28) && CanOpenRecordEditor(29));
    frmBuilding* screen = open(28, 0);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Adding New Single Unit Building"));
    EXPECT_EQ(control<QLabel>(screen, "lblTitle")->text(), QStringLiteral("New Building (Press Apply to Save)"));
    EXPECT_EQ(control<QTabWidget>(screen, "tab1")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(screen, "cboUnitStatus")->currentText(), QStringLiteral("Hold"));
    EXPECT_EQ(control<QComboBox>(screen, "cboHOAFrequency")->currentText(), QStringLiteral("Monthly"));
    EXPECT_EQ(control<QComboBox>(screen, "cboDeprMethod")->currentText(), QStringLiteral("Straight Line"));
    EXPECT_EQ(text(screen, "txtDeprPeriod"), QStringLiteral("27.5"));
    EXPECT_EQ(text(screen, "txtCounty"), QStringLiteral("Harbour"));
    EXPECT_EQ(text(screen, "txtState"), QStringLiteral("ME"));
    EXPECT_FALSE(control<QComboBox>(screen, "cboSelUnit")->isVisible());
    EXPECT_FALSE(applyEnabled(screen));
    EXPECT_EQ(screen->property("Tag").toString(), QString());

    type(screen, "txtAddress", "12 Harbour Lane");
    type(screen, "txtUnit", "1");
    type(screen, "txt_32", "950.50");
    type(screen, "txt_11", "3");
    control<QCheckBox>(screen, "chk_13")->click();
    EXPECT_TRUE(applyEnabled(screen));
    // The related records of a building not yet stored cannot be added to.
    EXPECT_FALSE(screen->RelatedRecords()->cmdAdd()->isEnabled());
    listen();
    click(screen, "cmdAction_2");

    EXPECT_EQ(notices->notices, QList<Notice>({{28, 1, 0}, {29, 1, 0}}));
    EXPECT_TRUE(screen->RelatedRecords()->cmdAdd()->isEnabled());
    const int idBuilding = screen->IdBuilding();
    ASSERT_NE(idBuilding, 0);
    EXPECT_EQ(screen->IdUnit(), idBuilding + 1);
    EXPECT_EQ(screen->property("Tag").toString(), QString::number(idBuilding));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Building: 12 Harbour Lane"));
    EXPECT_FALSE(applyEnabled(screen));
    EXPECT_FALSE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {idBuilding}).toBool());
    EXPECT_TRUE(value("SELECT InsFlood FROM Building WHERE IdBuilding = ?", {idBuilding}).toBool());
    EXPECT_EQ(value("SELECT IdBuilding FROM Unit WHERE IdUnit = ?", {idBuilding + 1}).toInt(), idBuilding);
    EXPECT_EQ(value("SELECT Rent FROM Unit WHERE IdUnit = ?", {idBuilding + 1}).toCurrency(),
              Currency::fromRaw(9505000));
    EXPECT_EQ(value("SELECT Ccount FROM Unit WHERE IdUnit = ?", {idBuilding + 1}).toInt(), 0);
    // A second request for the building brings this window forward.
    OpenRecordEditor(28, idBuilding);
    int editors = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        editors += w->objectName() == QLatin1String("frmBuilding") && w->isVisible();
    EXPECT_EQ(editors, 1);
}

TEST_F(BuildingEditor, AMissingAddressIsListedWithABoxThatHoldsNoNumber)
{
    frmBuilding* screen = open(28, 0);
    ASSERT_TRUE(screen);
    type(screen, "txtAddress", "   ");
    // Pasted text passes the key filter.
    control<QLineEdit>(screen, "txt_1")->setText("19x5");
    click(screen, "cmdAction_2");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, QStringLiteral("Whoa!"));
    const QString message = prompts[0].text;
    EXPECT_TRUE(message.startsWith("The following errors have occured:")) << message.toStdString();
    EXPECT_TRUE(message.contains("An address must be entered.")) << message.toStdString();
    EXPECT_TRUE(message.contains("YearBuilt")) << message.toStdString();
    EXPECT_EQ(count("Building"), 0);
    EXPECT_EQ(count("Unit"), 0);
    EXPECT_EQ(screen->IdBuilding(), 0);
    EXPECT_TRUE(applyEnabled(screen));
}

TEST_F(BuildingEditor, AddUnitConvertsASingleUnitBuildingAfterItsQuestionThenAddsUnits)
{
    const int b = building({{"Address", "3 Mill Road"}, {"Multi", false}});
    const int u = unit(b, {{"Unit", "1"}, {"Status", "Leased"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->IdUnit(), u);

    answers = {PromptAnswer::No};
    action(screen, "mnuAddUnit")->trigger();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, QStringLiteral("Continue?"));
    EXPECT_TRUE(prompts[0].text.endsWith("Do you wish to continue?"));
    EXPECT_FALSE(screen->Multi());
    EXPECT_FALSE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {b}).toBool());

    answers = {PromptAnswer::Yes};
    action(screen, "mnuAddUnit")->trigger();
    EXPECT_TRUE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {b}).toBool());
    EXPECT_TRUE(screen->Multi());
    auto* selector = control<QComboBox>(screen, "cboSelUnit");
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->count(), 1);
    EXPECT_EQ(count("Unit"), 1);
    EXPECT_FALSE(applyEnabled(screen));

    // On a multi-unit building a blank unit number is pointed out, then the unit is added.
    prompts.clear();
    type(screen, "txtUnit", "");
    action(screen, "mnuAddUnit")->trigger();
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts[0].title, QStringLiteral("Unit Number Missing"));
    EXPECT_EQ(count("Unit"), 2);
    EXPECT_NE(screen->IdUnit(), u);
    EXPECT_EQ(text(screen, "txtUnit"), QStringLiteral("<new>"));
    EXPECT_EQ(control<QComboBox>(screen, "cboUnitStatus")->currentText(), QStringLiteral("Hold"));
    EXPECT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->currentText(), QStringLiteral("<new>"));
    EXPECT_TRUE(applyEnabled(screen));
    // The unit shown before was saved first, blank number and all.
    EXPECT_EQ(value("SELECT Unit FROM Unit WHERE IdUnit = ?", {u}).toString(), QString());
}

TEST_F(BuildingEditor, ShowingAnotherUnitSavesTheShownOneFirst)
{
    const int b = building({{"Address", "8 Quay Street"}, {"Multi", true}});
    const int a = unit(b, {{"Unit", "A"}, {"Notes", "Damp corner"}, {"Bedrooms", 3}});
    const int c = unit(b, {{"Unit", "B"}});
    frmBuilding* screen = open(29, c);
    ASSERT_TRUE(screen);
    // Opened by unit, the window carries the building's id.
    EXPECT_EQ(screen->property("Tag").toString(), QString::number(b));
    EXPECT_EQ(text(screen, "txtUnit"), QStringLiteral("B"));
    pick(screen, "cboSelUnit", "A");
    EXPECT_EQ(text(screen, "txtUnit"), QStringLiteral("A"));
    EXPECT_EQ(control<QPlainTextEdit>(screen, "mtxt_3")->toPlainText(), QStringLiteral("Damp corner"));
    type(screen, "txt_32", "1200");
    listen();
    pick(screen, "cboSelUnit", "B");
    EXPECT_EQ(notices->notices, QList<Notice>({{29, 1, 0}}));
    EXPECT_EQ(value("SELECT Rent FROM Unit WHERE IdUnit = ?", {a}).toCurrency(), Currency::fromUnits(1200));
    // What unit A showed is not carried into unit B, whose fields are empty.
    EXPECT_EQ(text(screen, "txtUnit"), QStringLiteral("B"));
    EXPECT_EQ(control<QPlainTextEdit>(screen, "mtxt_3")->toPlainText(), QString());
    EXPECT_NE(text(screen, "txt_11"), QStringLiteral("3"));
    EXPECT_EQ(screen->IdUnit(), c);
    // Choosing the unit already shown does nothing.
    notices->notices.clear();
    pick(screen, "cboSelUnit", "B");
    EXPECT_TRUE(notices->notices.isEmpty());
}

// The switch between units saves the unit shown, and Close saves the building: a blank number
// the user left alone stays Null; one the user cleared over a stored figure reads as 0.
TEST_F(BuildingEditor, LookingAtUnitsKeepsTheirBlankNumbersNull)
{
    const int b = building({{"Address", "4 Pier Lane"}, {"Multi", true}});
    const int a = unit(b, {{"Unit", "A"}});
    const int c = unit(b, {{"Unit", "B"}, {"Bedrooms", 2.0}, {"Rent", Currency::fromUnits(700)}});
    frmBuilding* screen = open(29, a);
    ASSERT_TRUE(screen);
    pick(screen, "cboSelUnit", "B");
    EXPECT_EQ(text(screen, "txt_11"), QStringLiteral("2"));
    type(screen, "txt_11", "");
    pick(screen, "cboSelUnit", "A");
    click(screen, "cmdAction_3");
    const auto isNull = [](const char* table, const char* field, int id) {
        return value(QStringLiteral("SELECT %1 IS NULL FROM %2 WHERE Id%2 = ?").arg(field, table), {id}).toBool();
    };
    for (const char* field : {"Bedrooms", "Bathrooms", "Garage", "Rent"})
        EXPECT_TRUE(isNull("Unit", field, a)) << field;
    for (const char* field : {"YearBuilt", "StoryHeight", "PurchPrice", "MktValue", "SalePrice", "HOAPayment"})
        EXPECT_TRUE(isNull("Building", field, b)) << field;
    EXPECT_FALSE(isNull("Unit", "Bedrooms", c));
    EXPECT_DOUBLE_EQ(value("SELECT Bedrooms FROM Unit WHERE IdUnit = ?", {c}).toDouble(), 0.0);
    EXPECT_EQ(value("SELECT Rent FROM Unit WHERE IdUnit = ?", {c}).toCurrency(), Currency::fromUnits(700));
}

TEST_F(BuildingEditor, ABuildingWithoutUnitsOpensAsStoredAndKeepsItsValues)
{
    const int b = building({{"Address", "5 Elm Row"}, {"City", "Springfield"}, {"County", "Oak"},
                            {"DeprPeriod", 39.0}, {"Notes", "Corner lot"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->property("Tag").toString(), QString::number(b));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Building: 5 Elm Row"));
    EXPECT_EQ(text(screen, "txtCity"), QStringLiteral("Springfield"));
    EXPECT_EQ(text(screen, "txtDeprPeriod"), QStringLiteral("39.0"));
    // Typing only in a notes box is a change.
    auto* notes = control<QPlainTextEdit>(screen, "mtxt_1");
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, " (north)");
    EXPECT_TRUE(applyEnabled(screen));
    click(screen, "cmdAction_2");
    EXPECT_EQ(count("Building"), 1);
    EXPECT_EQ(value("SELECT City FROM Building WHERE IdBuilding = ?", {b}).toString(), QStringLiteral("Springfield"));
    EXPECT_EQ(value("SELECT County FROM Building WHERE IdBuilding = ?", {b}).toString(), QStringLiteral("Oak"));
    EXPECT_DOUBLE_EQ(value("SELECT DeprPeriod FROM Building WHERE IdBuilding = ?", {b}).toDouble(), 39.0);
    EXPECT_EQ(value("SELECT Notes FROM Building WHERE IdBuilding = ?", {b}).toString(),
              QStringLiteral("Corner lot (north)"));
    // Its first unit is made by the save.
    EXPECT_EQ(db_CountWhere("Unit", "IdBuilding = ?", {b}), 1);
    EXPECT_NE(screen->IdUnit(), 0);
}

TEST_F(BuildingEditor, TheZipCodeFillsOnlyEmptyBoxes)
{
    {
        Connection refs;
        ASSERT_TRUE(refs.open(db->programFolder() + "References.mdb", Connection::Create | Connection::NoInUseLock));
        ASSERT_TRUE(refs.execute("CREATE TABLE ZipCodes (Zip INTEGER, City VARCHAR(50), State VARCHAR(2), County VARCHAR(50))"));
        ASSERT_TRUE(refs.execute("INSERT INTO ZipCodes VALUES (4101, 'Portland', 'ME', 'Cumberland')"));
    }
    HasReferencesDb = true;
    ConfigurationRecord.DefaultCounty = "";
    ConfigurationRecord.DefaultState = "";
    frmBuilding* screen = open(28, 0);
    ASSERT_TRUE(screen);
    type(screen, "txtCity", "Falmouth");
    control<QLineEdit>(screen, "txtState")->setText(" ");
    type(screen, "txtZip", "04101");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(control<QLineEdit>(screen, "txtZip"), &out);
    EXPECT_EQ(text(screen, "txtCity"), QStringLiteral("Falmouth"));
    EXPECT_EQ(text(screen, "txtState"), QStringLiteral(" "));
    EXPECT_EQ(text(screen, "txtCounty"), QStringLiteral("Cumberland"));
    HasReferencesDb = false;
}

TEST_F(BuildingEditor, ClosingWithUnsavedNotesAsksEvenWhenThePreferenceIsOff)
{
    ConfirmCancel = false;
    const int b = building({{"Address", "1 Bay View"}});
    unit(b, {{"Unit", "1"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    QPointer<frmBuilding> alive(screen);
    control<QTabWidget>(screen, "tab1")->setCurrentIndex(1);
    QTest::keyClicks(control<QPlainTextEdit>(screen, "mtxt_3"), "Leak under sink");
    answers = {PromptAnswer::No};
    screen->close();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Close without saving changes?"));
    EXPECT_TRUE(alive && alive->isVisible());
    answers = {PromptAnswer::Yes};
    screen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_F(BuildingEditor, AlarmCodesAreMaskedUntilRevealed)
{
    const int b = building({{"Address", "1 Bay View"}, {"SecPassword", "tulip"}, {"SecMaster", "4242"}});
    unit(b, {{"Unit", "1"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    for (const char* name : {"txt_31", "txt_29"}) {
        auto* box = control<QLineEdit>(screen, name);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password) << name;
        action(screen, QString::fromLatin1(name) + "Reveal")->trigger();
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal) << name;
    }
    EXPECT_EQ(text(screen, "txt_31"), QStringLiteral("tulip"));
    EXPECT_EQ(text(screen, "txt_29"), QStringLiteral("4242"));
}

TEST_F(BuildingEditor, TheTabsSteerTheRelatedRecordsAndDeleteGoesThroughTheCascade)
{
    const int b = building({{"Address", "9 Dock Road"}});
    const int u = unit(b, {{"Unit", "1"}});
    const int owner = insertRow("Account", "IdAccount", {{"ShowAs", "Ada Brandt"}, {"AccountType", "Building Owner"}});
    const int link = insertRow("OwnerLink", "IdOwnerLink", {{"IdBuilding", b}, {"IdAccount", owner}, {"Percent", 100.0}});
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}, {"Initial", "J"}});
    insertRow("Lease", "IdLease", {{"IdUnit", u}, {"IdTenant", tenant}, {"DateActive", "03/01/2025"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    RelatedDBm* panel = screen->RelatedRecords();
    EXPECT_EQ(panel->dbType(), 28);
    EXPECT_EQ(panel->Id(), b);
    panel->Tabs()->setCurrentIndex(1); // Owners
    EXPECT_EQ(panel->ChildKind(), 15);
    ASSERT_EQ(panel->Grid()->Rows(), 2);
    EXPECT_EQ(panel->Grid()->TextMatrix(1, 1), QStringLiteral("Ada Brandt"));
    EXPECT_TRUE(panel->cmdAdd()->isEnabled());
    // Mortgages have no editor yet: listed, but neither added nor opened.
    panel->Tabs()->setCurrentIndex(2);
    EXPECT_FALSE(panel->cmdAdd()->isEnabled());
    EXPECT_FALSE(panel->cmdEdit()->isEnabled());

    control<QTabWidget>(screen, "tab1")->setCurrentIndex(1); // Unit
    EXPECT_EQ(screen->RelatedTypeShown(), 29);
    EXPECT_EQ(panel->Id(), u);
    EXPECT_EQ(panel->ChildKind(), 2);
    ASSERT_EQ(panel->Grid()->Rows(), 2);
    EXPECT_EQ(panel->Grid()->TextMatrix(1, 2), QStringLiteral("Quill, Amara J"));
    EXPECT_EQ(panel->Grid()->TextMatrix(1, 3), QStringLiteral("03/01/2025"));
    // A lease added on the unit's tab starts on that unit.
    QVariantList leaseArgs;
    RegisterScreen("frmLease", [&leaseArgs](const QVariantList& args) -> QObject* {
        leaseArgs = args;
        return nullptr;
    });
    // Leaving the tab and coming back rebuilds the panel, which now finds the lease editor.
    control<QTabWidget>(screen, "tab1")->setCurrentIndex(0);
    control<QTabWidget>(screen, "tab1")->setCurrentIndex(1);
    click(panel, "cmdAdd");
    EXPECT_EQ(leaseArgs, QVariantList({0, u}));
    control<QTabWidget>(screen, "tab1")->setCurrentIndex(2); // Financial
    EXPECT_EQ(panel->dbType(), 28);

    panel->Tabs()->setCurrentIndex(1);
    panel->Grid()->SetRow(1);
    EXPECT_EQ(panel->SelectedId(), link);
    answers = {PromptAnswer::Yes};
    click(panel, "cmdDelete");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(db_RecordCount("OwnerLink"), 0);
    EXPECT_EQ(panel->SelectedId(), 0);
    // The deletion's notice reached the editor, which reloaded the panel.
    EXPECT_EQ(panel->Grid()->Rows(), 2);
    EXPECT_EQ(panel->Grid()->TextMatrix(1, 1).trimmed(), QString());
}

TEST_F(BuildingEditor, AddOnTheOwnersTabOpensANewLinkForTheBuilding)
{
    const int b = building({{"Address", "9 Dock Road"}});
    unit(b, {{"Unit", "1"}});
    insertRow("Building", "IdBuilding", {{"Address", "1 Another Way"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    screen->RelatedRecords()->Tabs()->setCurrentIndex(1);
    click(screen->RelatedRecords(), "cmdAdd");
    QWidget* link = window<QWidget>("frmOwnerLink");
    ASSERT_TRUE(link);
    EXPECT_EQ(control<QComboBox>(link, "cboBuilding")->currentText(), QStringLiteral("9 Dock Road"));
}

// The first owner saved without "Is Primary" is made primary after the save: the Owners grid shows
// what the database then holds, and so it does when a second owner takes the flag.
TEST_F(BuildingEditor, TheOwnersGridShowsThePrimaryOwnerTheRuleMade)
{
    const int b = building({{"Address", "9 Dock Road"}});
    unit(b, {{"Unit", "1"}});
    insertRow("Account", "IdAccount", {{"ShowAs", "Ada Brandt"}, {"AccountType", "Building Owner"}});
    insertRow("Account", "IdAccount", {{"ShowAs", "Ben Quist"}, {"AccountType", "Building Owner"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    RelatedDBm* panel = screen->RelatedRecords();
    panel->Tabs()->setCurrentIndex(1);
    const auto addOwner = [&](const QString& owner, const QString& percent, bool primary) {
        click(panel, "cmdAdd");
        QWidget* link = window<QWidget>("frmOwnerLink");
        ASSERT_TRUE(link);
        pick(link, "cboOwner", owner);
        type(link, "txtPctOwned", percent);
        if (primary)
            control<QCheckBox>(link, "chkIsPrimary")->click();
        click(link, "cmdAction_3");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto primaryShown = [&](const QString& owner) {
        for (int r = panel->Grid()->FixedRows(); r < panel->Grid()->Rows(); ++r)
            if (panel->Grid()->TextMatrix(r, 1) == owner)
                return panel->Grid()->TextMatrix(r, 4);
        return QStringLiteral("(not listed)");
    };
    addOwner("Ada Brandt", "100", false);
    EXPECT_TRUE(value("SELECT IsPrimary FROM OwnerLink", {}).toBool());
    EXPECT_EQ(primaryShown("Ada Brandt"), QStringLiteral("Yes"));
    addOwner("Ben Quist", "50", true);
    EXPECT_EQ(primaryShown("Ben Quist"), QStringLiteral("Yes"));
    EXPECT_EQ(primaryShown("Ada Brandt"), QStringLiteral("No"));
}

TEST_F(BuildingEditor, TheExplorerTreeOpensBuildingsAndUnits)
{
    const int b = building({{"Address", "4 Tree Lane"}, {"Multi", true}});
    const int u1 = unit(b, {{"Unit", "1"}});
    const int u2 = unit(b, {{"Unit", "2"}});
    auto* explorer = new frmDBExplorer;
    explorer->show();
    QTreeWidgetItem* node = explorer->FindNode(QStringLiteral("u+%1").arg(u2));
    ASSERT_TRUE(node);
    emit explorer->Tree()->itemDoubleClicked(node, 0);
    frmBuilding* screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->IdUnit(), u2);
    EXPECT_EQ(screen->property("Tag").toString(), QString::number(b));
    screen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    node = explorer->FindNode(QStringLiteral("b+%1").arg(b));
    ASSERT_TRUE(node);
    emit explorer->Tree()->itemDoubleClicked(node, 0);
    screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->IdUnit(), u1);
}

TEST_F(BuildingEditor, ACopiedUnitBecomesANewSingleUnitBuilding)
{
    const int b = building({{"Address", "8 Quay Street"}, {"City", "Bath"}, {"Multi", true}});
    const int u = unit(b, {{"Unit", "C"}, {"Rent", 700.0}, {"Ccount", 4}});
    OpenRecordEditor(29, 0, 0, u);
    frmBuilding* screen = window<frmBuilding>("frmBuilding");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Adding New Single Unit Building"));
    EXPECT_EQ(screen->property("Tag").toString(), QString());
    EXPECT_EQ(text(screen, "txtCity"), QStringLiteral("Bath"));
    EXPECT_EQ(text(screen, "txtUnit"), QStringLiteral("C"));
    click(screen, "cmdAction_3");
    EXPECT_EQ(count("Building"), 2);
    EXPECT_EQ(count("Unit"), 2);
    const int copy = value("SELECT IdBuilding FROM Building WHERE IdBuilding <> ?", {b}).toInt();
    EXPECT_FALSE(value("SELECT Multi FROM Building WHERE IdBuilding = ?", {copy}).toBool());
    EXPECT_EQ(value("SELECT City FROM Building WHERE IdBuilding = ?", {copy}).toString(), QStringLiteral("Bath"));
    EXPECT_EQ(value("SELECT Ccount FROM Unit WHERE IdBuilding = ?", {copy}).toInt(), 0);
    EXPECT_EQ(value("SELECT Rent FROM Unit WHERE IdBuilding = ?", {copy}).toCurrency(), Currency::fromUnits(700));
}

// Each title of the menu bar and each button of the window has an Alt key of its own.
TEST_F(BuildingEditor, NoTwoCommandsShareAnAltKey)
{
    frmBuilding* screen = open(28, 0);
    ASSERT_TRUE(screen);
    QStringList captions;
    for (QAction* a : screen->findChild<QMenuBar*>()->actions())
        captions << a->text();
    // The linked-files panel's buttons take a letter only where the window leaves one free (its
    // "Add" has none beside the related-records panel's Add and Delete).
    QWidget* files = screen->findChild<QWidget*>(QStringLiteral("ucFOB"));
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (!files || !files->isAncestorOf(b) || b->text().contains('&'))
            captions << b->text();
    QString keys;
    for (const QString& caption : captions) {
        const qsizetype at = caption.indexOf('&');
        ASSERT_GE(at, 0) << caption.toStdString();
        const QChar key = caption.at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << caption.toStdString();
        keys += key;
    }
}

// The account boxes of the service accounts tab show their entries whole, the "none" entry and
// a provider's name alike, inside the window as it opens.
TEST_F(BuildingEditor, TheProviderAccountBoxesShowTheirWholeEntries)
{
    insertRow("Account", "IdAccount", {{"ShowAs", "Central Maine Power and Light Company"}, {"AccountType", "Utility"}});
    const int b = building({{"Address", "12 Harbour Lane"}});
    unit(b, {{"Unit", "1"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    control<QTabWidget>(screen, "tab1")->setCurrentIndex(3);
    QApplication::processEvents();
    QStringList names;
    for (int i = 0; i < 6; ++i)
        names << QStringLiteral("cboUtility_%1").arg(i);
    names << "cboAccount_3" << "cboAccount_4";
    for (const QString& name : names) {
        auto* combo = control<QComboBox>(screen, name);
        ASSERT_TRUE(combo);
        ASSERT_GE(combo->count(), 2) << name.toStdString();
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        // Not pushed out of the window either, unless the page scrolls on a screen too small for it.
        QWidget* within = screen;
        for (QWidget* w = combo->parentWidget(); w && w != screen; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                within = scroll->widget();
                break;
            }
        }
        EXPECT_LE(combo->mapTo(within, QPoint(combo->width(), 0)).x(), within->width()) << name.toStdString();
        for (int item = 0; item < combo->count(); ++item)
            EXPECT_GE(room, combo->fontMetrics().horizontalAdvance(combo->itemText(item)))
                << name.toStdString() << ": " << combo->itemText(item).toStdString();
    }
}

TEST_F(BuildingEditor, EveryTabShowsItsControls)
{
    const int b = building({{"Address", "12 Harbour Lane"}, {"City", "Portland"}, {"Multi", true}});
    unit(b, {{"Unit", "1A"}});
    unit(b, {{"Unit", "1B"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    auto* tabs = control<QTabWidget>(screen, "tab1");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        grab(screen, QStringLiteral("building_%1").arg(i));
    }
    EXPECT_FALSE(tabs->isTabEnabled(4));
    EXPECT_TRUE(tabs->isTabEnabled(5));
    EXPECT_FALSE(control<QPushButton>(screen, "cmdAction_4")->isEnabled());
}
} // namespace

namespace {
TEST_F(BuildingEditor, AClickOnAMenuTitleOpensItsMenu)
{
    const int b = building({{"Address", "5 Elm Row"}});
    unit(b, {{"Unit", "1"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    auto* bar = screen->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    for (const char* name : {"mnuFile", "mnuActions"}) {
        auto* menu = screen->findChild<QMenu*>(QLatin1String(name));
        ASSERT_TRUE(menu) << name;
        const QPoint at = bar->mapTo(screen, bar->actionGeometry(menu->menuAction()).center());
        QWidget* hit = screen->childAt(at);
        EXPECT_EQ(hit, bar) << name << " is covered by " << (hit ? hit->metaObject()->className() : "nothing");
        QTest::mouseClick(hit ? hit : screen, Qt::LeftButton, {}, hit ? hit->mapFrom(screen, at) : at);
        EXPECT_TRUE(menu->isVisible()) << name;
        menu->hide();
    }
}

TEST_F(BuildingEditor, AUnitWithoutAStatusShowsNoneAfterALeasedOne)
{
    const int b = building({{"Address", "5 Elm Row"}, {"Multi", true}});
    unit(b, {{"Unit", "1"}, {"Status", "Leased"}});
    const int second = unit(b, {{"Unit", "2"}});
    frmBuilding* screen = open(28, b);
    ASSERT_TRUE(screen);
    auto* status = control<QComboBox>(screen, "cboUnitStatus");
    ASSERT_EQ(status->currentText(), QStringLiteral("Leased"));
    auto* selector = control<QComboBox>(screen, "cboSelUnit");
    const int index = selector->findData(second);
    ASSERT_GE(index, 0);
    selector->setCurrentIndex(index);
    emit selector->activated(index);
    EXPECT_EQ(status->currentIndex(), -1) << "not the previous unit's status";
}
} // namespace

// Units looked at, switched between and closed keep every field the user left alone: Null
// statuses and numbers, a status the list lacks, figures with more decimals than their boxes show,
// long notes; the building keeps its own such fields. A status the user picks is written.
TEST_F(BuildingEditor, UnitsLeftAloneKeepEveryStoredValue)
{
    const QString longNotes = QString("Damp corner by the stair, ").repeated(5).left(120);
    const int b = building({{"Address", "3 Weir Lane"}, {"Multi", true}, {"DeprPeriod", 27.55}, {"Notes", longNotes},
                             {"MktValue", 123456.123456}});
    const int a = unit(b, {{"Unit", "A"}, {"Rent", 1086.7525}, {"Bathrooms", 1.125}, {"Notes", longNotes}});
    const int c = unit(b, {{"Unit", "B"}, {"Status", "Vacant"}, {"Bedrooms", 2.0}});
    const int d = unit(b, {{"Unit", "C"}, {"Status", "Vacant"}});
    const std::string unitA = storedRow("Unit", "IdUnit", a), unitB = storedRow("Unit", "IdUnit", c);
    const auto buildingField = [b](const char* field) {
        return value(QStringLiteral("SELECT quote(%1) FROM Building WHERE IdBuilding = ?").arg(field), {b}).toString();
    };
    const QString deprPeriod = buildingField("DeprPeriod"), notes = buildingField("Notes"),
                  yearBuilt = buildingField("YearBuilt"), marketValue = buildingField("MktValue");
    // A building whose county and depreciation term are Null shows the new building's defaults there.
    ConfigurationRecord.DefaultCounty = "Harbour";
    const int bare = building({{"Address", "9 Mill Row"}, {"County", DbValue()}, {"DeprPeriod", DbValue()}});
    const int bareUnit = unit(bare, {{"Unit", "1"}});
    const std::string bareBuilding = storedRow("Building", "IdBuilding", bare);
    const std::string bareUnitRow = storedRow("Unit", "IdUnit", bareUnit);
    frmBuilding* screen = open(29, a);
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen, "txt_32"), QStringLiteral("1,086.75"));
    pick(screen, "cboSelUnit", "B");
    EXPECT_EQ(control<QComboBox>(screen, "cboUnitStatus")->currentIndex(), -1) << "Vacant is not offered";
    pick(screen, "cboSelUnit", "C");
    pick(screen, "cboUnitStatus", UnitStatus::Available);
    pick(screen, "cboSelUnit", "A");
    click(screen, "cmdAction_3");
    EXPECT_EQ(storedRow("Unit", "IdUnit", a), unitA);
    EXPECT_EQ(storedRow("Unit", "IdUnit", c), unitB);
    EXPECT_EQ(value("SELECT Status FROM Unit WHERE IdUnit = ?", {d}).toString(), UnitStatus::Available);
    EXPECT_EQ(buildingField("DeprPeriod"), deprPeriod);
    EXPECT_EQ(buildingField("Notes"), notes);
    EXPECT_EQ(buildingField("YearBuilt"), yearBuilt);
    EXPECT_EQ(buildingField("MktValue"), marketValue);
    screen = open(29, bareUnit);
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen, "txtDeprPeriod"), QStringLiteral("27.5"));
    EXPECT_EQ(text(screen, "txtCounty"), QStringLiteral("Harbour"));
    click(screen, "cmdAction_3");
    EXPECT_EQ(storedRow("Building", "IdBuilding", bare), bareBuilding);
    EXPECT_EQ(storedRow("Unit", "IdUnit", bareUnit), bareUnitRow);
}

namespace {
// Apply, an edit, Apply again: each writes what the user changed, and the Null county and term the
// screen shows with the new building's defaults stay Null throughout.
TEST_F(BuildingEditor, ApplyEditApplyKeepsTheNullsShownWithDefaults)
{
    ConfigurationRecord.DefaultCounty = "Harbour";
    const int b = building({{"Address", "9 Mill Row"}, {"County", DbValue()}, {"DeprPeriod", DbValue()}});
    const int u = unit(b, {{"Unit", "1"}});
    frmBuilding* screen = open(29, u);
    ASSERT_TRUE(screen);
    type(screen, "txtCity", "Falmouth");
    click(screen, "cmdAction_2");
    type(screen, "txtZip", "04101");
    click(screen, "cmdAction_2");
    EXPECT_EQ(storedRow("Building", "IdBuilding", b, {"City", "Zip", "County", "DeprPeriod"}),
              "City=Falmouth; Zip=04101; County=NULL; DeprPeriod=NULL");
    type(screen, "txtCounty", "Kent");
    click(screen, "cmdAction_3");
    EXPECT_EQ(storedRow("Building", "IdBuilding", b, {"County", "DeprPeriod"}), "County=Kent; DeprPeriod=NULL");
}
} // namespace
