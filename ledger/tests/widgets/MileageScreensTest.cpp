// The vehicle log and the mileage wizard as a landlord drives them on a database file.
#include "frmMileage.h"
#include "frmMileageWiz.h"

#include "Clock.h"
#include "Database.h"
#include "LedgerScreens.h"
#include "RecordDispatcher.h"
#include "ScreenRegistry.h"
#include "DatePicker.h"
#include "FlexGrid.h"
#include "Preferences.h"
#include "PromptScript.h"
#include "Registry.h"
#include "ReportCatalog.h"
#include "ReportServices.h"
#include "ScopedHook.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "WindowCloser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MileageScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        Clock::setToday(QDate(2026, 3, 10));
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        m_oak = insertRow("Building", "IdBuilding", {{"Address", "14 Oak Row"}});
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        m_db.reset();
        Clock::reset();
        Clock::setRandomSource({});
    }
    template <class T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    int trip(const QString& date, const QString& vehicle, double oBegin, double oEnd)
    {
        return insertRow("Mileage", "IdMileage",
                         {{"EntryDate", date}, {"Vehicle", vehicle}, {"oBegin", oBegin}, {"oEnd", oEnd},
                          {"Mileage", oEnd - oBegin}, {"Destination", "14 Oak Row"}, {"Purpose", "Boiler"},
                          {"Meal", 12.5}, {"IdBuilding", m_oak},
                          {"IdWorkOrder", 77}});
    }
    static QList<int> listedIds(frmMileage* screen)
    {
        auto* grid = child<FlexGrid>(screen, "grd");
        QList<int> ids;
        for (int r = 1; r < grid->Rows(); ++r)
            if (int id = grid->TextMatrix(r, 0).toInt())
                ids << id;
        return ids;
    }
    static void selectRow(frmMileage* screen, int id)
    {
        auto* grid = child<FlexGrid>(screen, "grd");
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0).toInt() == id)
                grid->SetRow(r);
    }
    DbValue field(int id, const char* name)
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Mileage WHERE IdMileage = ?").arg(name), {id});
    }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts{};
    int m_oak = 0;
};

TEST_F(MileageScreensTest, CopyToNewStartsAtTheOldEndAndReadingsAreStoredWhole)
{
    const int first = trip("03/01/2026", "Dell's van", 100, 345);
    auto* screen = new frmMileage;
    screen->Setup(first);
    EXPECT_EQ(first, screen->LoadedId());
    EXPECT_EQ("345.0", child<QLineEdit>(screen, "txtOEnd")->text());
    EXPECT_EQ("12.50", child<QLineEdit>(screen, "txtMeal")->text());

    screen->AddEntry(true);
    const int copy = screen->CurrentId();
    ASSERT_NE(first, copy);
    EXPECT_EQ(345, field(copy, "oBegin").toDouble());
    EXPECT_EQ(0, field(copy, "oEnd").toDouble());
    EXPECT_EQ(0, field(copy, "Mileage").toDouble());
    EXPECT_EQ("03/01/2026", field(copy, "EntryDate").toString());
    EXPECT_EQ("Dell's van", field(copy, "Vehicle").toString());
    EXPECT_EQ(77, field(copy, "IdWorkOrder").toInt());
    EXPECT_EQ(m_oak, field(copy, "IdBuilding").toInt());
    EXPECT_EQ("12.5", field(copy, "Meal").toCurrency().toString());
    EXPECT_EQ(1, field(copy, "idUser").toInt());
    EXPECT_EQ(".0", child<QLineEdit>(screen, "txtOEnd")->text());

    // Typed readings are shown as typed and stored whole, halves to even.
    type(child<QLineEdit>(screen, "txtOBegin"), "345.5");
    type(child<QLineEdit>(screen, "txtOEnd"), "500.5");
    QTest::mouseClick(child<QToolButton>(screen, "cmdMiles"), Qt::LeftButton);
    EXPECT_EQ("155.0", child<QLineEdit>(screen, "txtMileage")->text());
    EXPECT_TRUE(screen->IsDirty());
    selectRow(screen, first); // showing another row writes the edits
    EXPECT_EQ(346, field(copy, "oBegin").toDouble());
    EXPECT_EQ(500, field(copy, "oEnd").toDouble());
    EXPECT_EQ(155, field(copy, "Mileage").toDouble());
    EXPECT_EQ(first, screen->LoadedId());
    screen->grab().save("/tmp/i32_mileage.png");

    m_prompts.answers = {PromptAnswer::No};
    QTest::mouseClick(child<QPushButton>(screen, "cmdAction_5"), Qt::LeftButton);
    EXPECT_EQ(2, db_RecordCount("Mileage"));
    ConfirmDelete = false;
    QTest::mouseClick(child<QPushButton>(screen, "cmdAction_5"), Qt::LeftButton);
    ConfirmDelete = true;
    EXPECT_EQ(1, db_RecordCount("Mileage"));
    EXPECT_EQ(0, screen->CurrentId());
    EXPECT_FALSE(child<QLineEdit>(screen, "txtOEnd")->isEnabled());
}

TEST_F(MileageScreensTest, TheFirstTripTypedAfterAddIsKept)
{
    for (const bool withTrips : {false, true}) {
        SCOPED_TRACE(withTrips ? "a log with a trip" : "an empty log");
        if (withTrips)
            trip("03/01/2026", "Dell's van", 100, 345);
        auto* screen = new frmMileage;
        screen->Setup(0);
        QApplication::processEvents();
        auto* oBegin = child<QLineEdit>(screen, "txtOBegin");
        auto* purpose = child<QLineEdit>(screen, "txtPurpose");
        EXPECT_EQ(0, screen->LoadedId());
        for (const char* name : {"txtOBegin", "txtOEnd", "txtMileage", "txtPurpose", "txtMeal"})
            EXPECT_FALSE(child<QLineEdit>(screen, name)->isEnabled()) << name << ": nothing to type into yet";
        EXPECT_FALSE(child<QComboBox>(screen, "cboVehicle")->isEnabled());
        EXPECT_FALSE(child<DatePicker>(screen, "dpEntryDate")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(screen, "cmdAction_5")->isEnabled());

        const int before = db_RecordCount("Mileage");
        QTest::mouseClick(child<QPushButton>(screen, "cmdAction_4"), Qt::LeftButton);
        const int added = screen->CurrentId();
        EXPECT_EQ(before + 1, db_RecordCount("Mileage"));
        ASSERT_TRUE(oBegin->isEnabled());
        type(oBegin, "1200");
        type(child<QLineEdit>(screen, "txtOEnd"), "1234");
        type(child<QLineEdit>(screen, "txtMileage"), "34");
        type(purpose, "Gutter check");
        screen->close();
        EXPECT_EQ(1200, field(added, "oBegin").toDouble());
        EXPECT_EQ(34, field(added, "Mileage").toDouble());
        EXPECT_EQ("Gutter check", field(added, "Purpose").toString());
    }
}

TEST_F(MileageScreensTest, TheViewDaysSettingAndTheVehicleFilter)
{
    const int recent = trip("03/01/2026", "Dell's van", 1, 2);
    const int older = trip("10/01/2025", "Pickup", 1, 2);
    const int ancient = trip("01/01/2019", "Dell's van", 1, 2);
    {
        auto* screen = new frmMileage;
        EXPECT_EQ("Last 90 days", child<QComboBox>(screen, "cboDays")->currentText());
        EXPECT_EQ(QList<int>{recent}, listedIds(screen));
        child<QComboBox>(screen, "cboDays")->setCurrentIndex(6); // All
        EXPECT_EQ(QList<int>({recent, older, ancient}), listedIds(screen));
        auto* filter = child<QComboBox>(screen, "cboFilter");
        filter->setCurrentIndex(1); // Vehicle
        auto* item = child<QComboBox>(screen, "cboFilterItem");
        const int van = item->findText("Dell's van");
        ASSERT_GT(van, 0);
        item->setCurrentIndex(van);
        EXPECT_EQ(QList<int>({recent, ancient}), listedIds(screen)) << "a name with an apostrophe filters";
        screen->close();
    }
    EXPECT_EQ(0, RegGetDword(RegKey::Preferences, "ViewMileageDays", -1));
    RegSetDword(RegKey::Preferences, "ViewMileageDays", 45);
    auto* again = new frmMileage;
    EXPECT_EQ("Last 30 days", child<QComboBox>(again, "cboDays")->currentText());
}

TEST_F(MileageScreensTest, PendingEditsAreWrittenAtCloseAndAPastedTextIsRefusedWithoutLoss)
{
    const int first = trip("03/01/2026", "Van", 100, 200);
    const int second = trip("03/02/2026", "Van", 200, 300);
    auto* screen = new frmMileage;
    screen->Setup(first);
    auto* oEnd = child<QLineEdit>(screen, "txtOEnd");
    oEnd->selectAll();
    oEnd->insert("2l0"); // as a paste does: the key filter never sees it
    type(child<QLineEdit>(screen, "txtPurpose"), "Gutters");
    EXPECT_TRUE(screen->IsDirty());
    selectRow(screen, second);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.texts()[0].contains("Odometer End")) << m_prompts.texts()[0].toStdString();
    EXPECT_EQ(first, screen->LoadedId());
    EXPECT_EQ("2l0", child<QLineEdit>(screen, "txtOEnd")->text());
    EXPECT_EQ(200, field(first, "oEnd").toDouble());
    EXPECT_FALSE(screen->close()) << "closing would drop the edits";
    EXPECT_EQ(2, m_prompts.requests.size());

    type(child<QLineEdit>(screen, "txtOEnd"), "210");
    EXPECT_TRUE(screen->close());
    EXPECT_EQ(210, field(first, "oEnd").toDouble());
    EXPECT_EQ("Gutters", field(first, "Purpose").toString());
}

TEST_F(MileageScreensTest, TheDispatcherOpensARowAndANewRowStaysShownWhenFilteredOut)
{
    ConnectLedgerScreens();
    const int van = trip("03/01/2026", "Van", 100, 200);
    const int pickup = trip("03/02/2026", "Pickup", 5, 6);
    OpenRecordEditor(12, pickup);
    frmMileage* screen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMileage*>(w); m && m->isVisible())
            screen = m;
    ASSERT_TRUE(screen);
    EXPECT_EQ(pickup, screen->LoadedId());
    EXPECT_EQ("Pickup", child<QComboBox>(screen, "cboVehicle")->currentText());
    auto* grid = child<FlexGrid>(screen, "grd");
    EXPECT_EQ(pickup, grid->TextMatrix(grid->Row(), 0).toInt()) << "its row is selected";

    child<QComboBox>(screen, "cboFilter")->setCurrentIndex(1);
    auto* item = child<QComboBox>(screen, "cboFilterItem");
    item->setCurrentIndex(item->findText("Van"));
    EXPECT_EQ(QList<int>{van}, listedIds(screen));
    QTest::mouseClick(child<QPushButton>(screen, "cmdAction_4"), Qt::LeftButton); // Add
    const int added = screen->LoadedId();
    EXPECT_NE(pickup, added);
    EXPECT_EQ(QList<int>{van}, listedIds(screen));
    EXPECT_EQ("03/10/2026", field(added, "EntryDate").toString());
    EXPECT_EQ("", field(added, "Vehicle").toString());
    EXPECT_EQ(1, field(added, "idUser").toInt());
    EXPECT_TRUE(child<QLineEdit>(screen, "txtOEnd")->isEnabled());
    EXPECT_EQ("0.00", child<QLineEdit>(screen, "txtMeal")->text());
}

// Puts the report catalogue back when the test ends, however it ends.
struct CatalogScope {
    CatalogScope() : entries(ReportCatalog), count(ReportCount) {}
    ~CatalogScope()
    {
        ReportCatalog = entries;
        ReportCount = count;
    }
    QList<ReportCatalogEntry> entries;
    int count;
};

TEST_F(MileageScreensTest, PrintRecordAndTheReportsMenuRunTheMileageFormsReportsForTheRow)
{
    const int id = trip("03/01/2026", "Van", 1, 2);
    CatalogScope catalog;
    ReportCatalogEntry log = NewCatalogEntry("MileageLog.rpt", ReportKind::Report);
    log.FormCode = frmMileage::MileageFormCode;
    log.Description = "Mileage Log";
    ReportCatalogEntry printable = NewCatalogEntry("Trip.rpt", ReportKind::Printable);
    printable.FormCode = frmMileage::MileageFormCode;
    ReportCatalogEntry other = NewCatalogEntry("Rent.rpt", ReportKind::Printable);
    other.FormCode = 1;
    ReportCatalog = {NewCatalogEntry("SysReport", ReportKind::Scratch), other, log, printable};
    ReportCount = int(ReportCatalog.size());
    QList<std::pair<int, int>> ran;
    ScopedHook services(SetReportServices, ReportServices{{}, [&](int row, int index) { ran.append({row, index}); }});

    auto* screen = new frmMileage;
    screen->Setup(id);
    auto* print = screen->findChild<QAction*>("mnuPrint");
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled());
    print->trigger();
    QAction* report = screen->findChild<QAction*>("mnuReportItem_1");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->text(), QStringLiteral("(&1) Mileage Log"));
    EXPECT_FALSE(screen->findChild<QAction*>("mnuReportItem_2")) << "another form's report is not listed";
    report->trigger();
    EXPECT_EQ((QList<std::pair<int, int>>{{id, 4}, {id, 3}}), ran);
}

TEST_F(MileageScreensTest, TheWizardFromPeriodToSubmit)
{
    trip("03/01/2026", "Van", 1, 2);
    for (const char* date : {"04/11/2025", "04/11/2025", "06/02/2025"})
        insertRow("Transactions", "IdTransaction",
                  {{"DateEffective", date}, {"IdBuilding", m_oak}, {"TaxCategory", "Repairs"},
                   {"Description", "Boiler"}});
    Clock::setRandomSource([] { return 0.5; });
    auto* wizard = new frmMileageWiz;
    wizard->show();
    // Nothing of its place is kept: it opens centred, no larger than the screen (its frame aside).
    const QRect screen = wizard->screen()->availableGeometry();
    EXPECT_LE(wizard->width(), screen.width());
    EXPECT_LE(wizard->height(), screen.height());
    EXPECT_LE((wizard->frameGeometry().center() - screen.center()).manhattanLength(), 8);
    EXPECT_EQ(QDate(2025, 1, 1), child<DatePicker>(wizard, "dpStart")->CurrentDate());
    EXPECT_EQ(QDate(2025, 12, 31), child<DatePicker>(wizard, "dpEnd")->CurrentDate());
    QTest::mouseClick(child<QPushButton>(wizard, "cmdInit"), Qt::LeftButton);
    auto* vehicles = child<QTreeWidget>(wizard, "lstVehicles");
    ASSERT_EQ(1, vehicles->topLevelItemCount());
    EXPECT_EQ("100", vehicles->topLevelItem(0)->text(5));
    EXPECT_EQ("10000", vehicles->topLevelItem(0)->text(2));
    ASSERT_EQ(1, child<QTreeWidget>(wizard, "lstBuildings")->topLevelItemCount());
    EXPECT_EQ(1, child<QListWidget>(wizard, "lstTaxCategory")->selectedItems().size());

    QTest::mouseClick(child<QPushButton>(wizard, "cmdPreview"), Qt::LeftButton);
    auto* preview = child<FlexGrid>(wizard, "grdPreview");
    ASSERT_EQ(4, preview->Rows());
    EXPECT_EQ("04/11/2025", preview->TextMatrix(1, 0));
    EXPECT_EQ("15.0", preview->TextMatrix(1, 4));
    EXPECT_EQ(preview->TextMatrix(1, 3), preview->TextMatrix(2, 2)) << "the day's second trip begins at the first's end";
    wizard->grab().save("/tmp/i32_mileagewiz.png");

    QTest::mouseClick(child<QPushButton>(wizard, "cmdSubmit"), Qt::LeftButton);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("3 new mileage records added.", m_prompts.texts()[0]);
    EXPECT_EQ("Mileage Results", m_prompts.titles()[0]);
    EXPECT_EQ(4, db_RecordCount("Mileage"));
}

TEST_F(MileageScreensTest, TheWizardsListsAreEditedAsTheUserLeavesThem)
{
    insertRow("Transactions", "IdTransaction",
              {{"DateEffective", "04/11/2025"}, {"IdBuilding", m_oak}, {"TaxCategory", "Repairs"},
               {"Description", "Boiler"}});
    trip("03/01/2026", "Van", 1, 2);
    trip("03/02/2026", "Pickup", 1, 2);
    Clock::setRandomSource([] { return 0.0; });
    auto* wizard = new frmMileageWiz;
    wizard->show();
    QTest::mouseClick(child<QPushButton>(wizard, "cmdInit"), Qt::LeftButton);
    auto* vehicles = child<QTreeWidget>(wizard, "lstVehicles");
    ASSERT_EQ(2, vehicles->topLevelItemCount());
    EXPECT_EQ("50", vehicles->topLevelItem(0)->text(5));

    // A distance edited in the list decides the miles; variance 0 gives it exactly.
    auto* buildings = child<QTreeWidget>(wizard, "lstBuildings");
    QTreeWidgetItem* oak = buildings->topLevelItem(0);
    buildings->setCurrentItem(oak);
    emit buildings->itemClicked(oak, 0);
    EXPECT_EQ("15", child<QLineEdit>(wizard, "txtDistance")->text());
    type(child<QLineEdit>(wizard, "txtDistance"), "22.5");
    QTest::mouseClick(child<QPushButton>(wizard, "cmdBuildings_0"), Qt::LeftButton);
    EXPECT_EQ("22.5", oak->text(1));
    type(child<QLineEdit>(wizard, "txtBuildingVariance"), "0");

    // Both vehicles unticked, a new one added.
    vehicles->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    vehicles->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    type(child<QLineEdit>(wizard, "txtVehicle"), "Hatchback");
    type(child<QLineEdit>(wizard, "txtOBegin"), "500");
    type(child<QLineEdit>(wizard, "txtOEnd"), "500");
    child<DatePicker>(wizard, "dpVehStart")->SetCurrentDate(QDate(2025, 1, 1));
    child<DatePicker>(wizard, "dpVehEnd")->SetCurrentDate(QDate(2025, 12, 31));
    type(child<QLineEdit>(wizard, "txtVehPct"), "10");
    QTest::mouseClick(child<QPushButton>(wizard, "cmdVehicles_2"), Qt::LeftButton);
    ASSERT_EQ(3, vehicles->topLevelItemCount());
    EXPECT_EQ(Qt::Checked, vehicles->topLevelItem(2)->checkState(0));

    QTest::mouseClick(child<QPushButton>(wizard, "cmdPreview"), Qt::LeftButton);
    ASSERT_EQ(1, wizard->Trips().size());
    EXPECT_EQ("Hatchback", wizard->Trips()[0].Vehicle.toStdString());
    EXPECT_DOUBLE_EQ(500.0, wizard->Trips()[0].Begin);
    EXPECT_FLOAT_EQ(22.5f, float(wizard->Trips()[0].Mileage));

    // Deleting the building leaves nothing to preview.
    QTest::mouseClick(child<QPushButton>(wizard, "cmdBuildings_1"), Qt::LeftButton);
    EXPECT_EQ(0, buildings->topLevelItemCount());
    QTest::mouseClick(child<QPushButton>(wizard, "cmdPreview"), Qt::LeftButton);
    EXPECT_TRUE(wizard->Trips().isEmpty());
    EXPECT_EQ(1, child<FlexGrid>(wizard, "grdPreview")->Rows());
}

// Update and Delete take the row the list shows highlighted, and the boxes show that row however
// the highlight came there: not a first row the focus made current, nor one left by a key move.
TEST_F(MileageScreensTest, TheWizardsListCommandsTakeOnlyTheHighlightedRow)
{
    const int elm = insertRow("Building", "IdBuilding", {{"Address", "3 Elm Lane"}});
    for (const int building : {m_oak, elm})
        insertRow("Transactions", "IdTransaction",
                  {{"DateEffective", "04/11/2025"}, {"IdBuilding", building}, {"TaxCategory", "Repairs"}});
    trip("03/01/2026", "Van", 1, 2);
    trip("03/02/2026", "Pickup", 1, 2);
    auto* wizard = new frmMileageWiz;
    wizard->show();
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
    QTest::mouseClick(child<QPushButton>(wizard, "cmdInit"), Qt::LeftButton);
    const struct {
        const char* list;
        const char* update;
        const char* remove;
        const char* box;
    } lists[] = {{"lstBuildings", "cmdBuildings_0", "cmdBuildings_1", "txtAddress"},
                 {"lstVehicles", "cmdVehicles_4", "cmdVehicles_3", "txtVehicle"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        auto* list = child<QTreeWidget>(wizard, l.list);
        ASSERT_EQ(2, list->topLevelItemCount());
        const QString first = list->topLevelItem(0)->text(0), second = list->topLevelItem(1)->text(0);
        // The focus arrives by Tab: the list makes its first row current, highlighting nothing.
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->selectedItems().isEmpty());
        type(child<QLineEdit>(wizard, l.box), "Typed");
        QTest::mouseClick(child<QPushButton>(wizard, l.update), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(wizard, l.remove), Qt::LeftButton);
        ASSERT_EQ(2, list->topLevelItemCount()) << "nothing deleted";
        EXPECT_EQ(first, list->topLevelItem(0)->text(0)) << "nothing overwritten";

        // A key moves the highlight: the boxes show the highlighted row, which Update writes back.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->selectedItems().value(0), list->currentItem());
        const QString highlighted = list->currentItem()->text(0);
        EXPECT_EQ(highlighted, child<QLineEdit>(wizard, l.box)->text());
        QTest::mouseClick(child<QPushButton>(wizard, l.update), Qt::LeftButton);
        EXPECT_EQ((QStringList{first, second}),
                  (QStringList{list->topLevelItem(0)->text(0), list->topLevelItem(1)->text(0)}));
        QTest::mouseClick(child<QPushButton>(wizard, l.remove), Qt::LeftButton);
        ASSERT_EQ(1, list->topLevelItemCount());
        EXPECT_NE(highlighted, list->topLevelItem(0)->text(0)) << "the highlighted row went";
    }
}

} // namespace
