// The automatic event screen and list, and the categories screen, as a landlord drives them on a
// database file.
#include "frmAutoEvent.h"
#include "frmAutoEventList.h"
#include "frmTransCategory.h"

#include "Broadcast.h"
#include "Clock.h"
#include "Database.h"
#include "FlexGrid.h"
#include "LedgerScreens.h"
#include "ModalScript.h"
#include "Preferences.h"
#include "PromptScript.h"
#include "Registry.h"
#include "ScreenRegistry.h"
#include "TestDatabase.h"
#include "TestRows.h"
#include "TransCategories.h"
#include "WindowCloser.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <iterator>
#include <vector>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AutoEventScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        Clock::setToday(QDate(2026, 3, 10));
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
        ConnectLedgerScreens();
    }
    void TearDown() override
    {
        CloseTopLevelWindows();
        ClearScreens();
        m_db.reset();
        Clock::reset();
    }
    template <class T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    static void choose(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    DbValue field(int id, const char* name)
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM AutoEvent WHERE IdAutoEvent = ?").arg(name), {id});
    }

    std::unique_ptr<TestDatabase> m_db;
    PromptScript m_prompts{};
};

TEST_F(AutoEventScreensTest, AnEventIsCreatedChangedAndDeleted)
{
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
    auto* list = new frmAutoEventList;
    list->show();
    FlexGrid* grid = child<FlexGrid>(list, "grdDb");
    EXPECT_EQ(2, grid->Rows()) << "the header and one empty row";

    QTest::mouseClick(list->cmdAction(0), Qt::LeftButton); // New
    auto* screen = qobject_cast<frmAutoEvent*>(QApplication::activeWindow());
    if (!screen)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmAutoEvent*>(w))
                screen = s;
    ASSERT_TRUE(screen);
    EXPECT_EQ("Adding New Auto Event", screen->windowTitle());
    auto* tabs = child<QTabWidget>(screen, "tab1");
    EXPECT_FALSE(tabs->isTabEnabled(1)) << "No Action leaves the transaction tabs off";
    type(child<QLineEdit>(screen, "txtDescription"), "Rent reminder");
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.texts()[0].contains("Interval period must be greater then zero."));
    m_prompts.clear();

    choose(child<QComboBox>(screen, "cboIntervalType"), "Day of Month");
    type(child<QLineEdit>(screen, "txtIntervalPeriod"), "31");
    choose(child<QComboBox>(screen, "cboEventAction"), "Process Transaction");
    EXPECT_TRUE(tabs->isTabEnabled(1));
    choose(child<QComboBox>(screen, "cboFromType"), "Tenant");
    EXPECT_EQ(tenant, child<QComboBox>(screen, "cboFrom")->currentData().toInt());
    type(child<QLineEdit>(screen, "txtAmount"), "25.50");
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    const int id = screen->RecordId();
    ASSERT_NE(0, id);
    EXPECT_EQ("Auto Event: Rent reminder", screen->windowTitle());
    EXPECT_EQ("02/28/2026", field(id, "LastRun").toString()) << "a real date for day 31";
    EXPECT_EQ(31, field(id, "IntervalPeriod").toInt());
    EXPECT_EQ(tenant, field(id, "DebitID").toInt());
    EXPECT_EQ(5, field(id, "DebitType").toInt());
    EXPECT_EQ("02/28/2026", child<QLabel>(screen, "lblLastRun")->text());
    ASSERT_EQ(2, grid->Rows()) << "the saved event reloads the list";
    EXPECT_EQ("Rent reminder", grid->TextMatrix(1, 1));

    // An existing event keeps the period it is given.
    choose(child<QComboBox>(screen, "cboIntervalType"), "Day");
    type(child<QLineEdit>(screen, "txtIntervalPeriod"), "45");
    QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton); // Close saves
    EXPECT_EQ(45, field(id, "IntervalPeriod").toInt());
    EXPECT_EQ("02/28/2026", field(id, "LastRun").toString());

    // A triggered event shows n/a.
    insertRow("AutoEvent", "IdAutoEvent", {{"Description", "On rent"}, {"EventType", 2}, {"Enabled", true}});
    list->UpdateGrid();
    ASSERT_EQ(3, grid->Rows());
    QStringList lastRan;
    for (int r = 1; r < grid->Rows(); ++r)
        lastRan << grid->TextMatrix(r, 1) + "=" + grid->TextMatrix(r, 3);
    lastRan.sort();
    EXPECT_EQ(QStringList({"On rent=n/a", "Rent reminder=02/28/2026"}), lastRan);

    QTest::mouseClick(list->cmdAction(2), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << "nothing selected, nothing asked";
    int row = 1;
    while (grid->TextMatrix(row, 0).toInt() != id)
        ++row;
    grid->SetRow(row);
    EXPECT_EQ(id, list->SelectedId());
    m_prompts.answers = {PromptAnswer::No};
    QTest::mouseClick(list->cmdAction(2), Qt::LeftButton);
    EXPECT_EQ(2, db_RecordCount("AutoEvent"));
    m_prompts.answers = {PromptAnswer::Yes};
    QTest::mouseClick(list->cmdAction(2), Qt::LeftButton);
    EXPECT_EQ("Delete selected Auto Event?", m_prompts.texts().last());
    EXPECT_EQ(1, db_RecordCount("AutoEvent"));
    EXPECT_EQ(2, grid->Rows());
    list->grab().save("/tmp/i32_autoeventlist.png");
}

TEST_F(AutoEventScreensTest, ANewEventEvery45DaysKeepsItsPeriodAndStartsToday)
{
    auto* screen = new frmAutoEvent;
    screen->Setup(0);
    type(child<QLineEdit>(screen, "txtDescription"), "Gutters");
    type(child<QLineEdit>(screen, "txtIntervalPeriod"), "45");
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    const int id = screen->RecordId();
    ASSERT_NE(0, id);
    EXPECT_EQ(45, field(id, "IntervalPeriod").toInt());
    EXPECT_EQ("03/10/2026", field(id, "LastRun").toString());
    screen->grab().save("/tmp/i32_autoevent0.png");
    child<QRadioButton>(screen, "optEventType_2")->setChecked(true);
    EXPECT_TRUE(child<QWidget>(screen, "fraEventType_2")->isVisibleTo(screen));
    EXPECT_FALSE(child<QWidget>(screen, "fraEventType_1")->isVisibleTo(screen));
    screen->grab().save("/tmp/i32_autoevent_triggered.png");
    child<QTabWidget>(screen, "tab1")->setCurrentIndex(1);
    screen->grab().save("/tmp/i32_autoevent1.png");
}

TEST_F(AutoEventScreensTest, CategoriesWithAnApostropheAreAddedAndRemovedAndReachOpenEventScreens)
{
    auto* events = new frmAutoEvent;
    events->Setup(0);
    ModalScript modal;
    modal.steps.push_back([this](QDialog& w) {
        QTest::mouseClick(child<QPushButton>(&w, "cmdAction_0"), Qt::LeftButton);
        EXPECT_EQ("No item selected for removal", m_prompts.texts().value(0));
        m_prompts.clear();
        auto* txtNew = child<QLineEdit>(&w, "txtNew");
        type(txtNew, "  Owner's Draw  ");
        QTest::mouseClick(child<QPushButton>(&w, "cmdAddNew_1"), Qt::LeftButton);
        EXPECT_EQ("", txtNew->text());
        auto* expenses = child<QListWidget>(&w, "lstTransCategory_1");
        EXPECT_EQ(1, expenses->findItems("Owner's Draw", Qt::MatchExactly).size());
        type(txtNew, "owner's draw");
        QTest::mouseClick(child<QPushButton>(&w, "cmdAddNew_0"), Qt::LeftButton);
        EXPECT_EQ(1, m_prompts.requests.size());
        EXPECT_TRUE(m_prompts.texts().value(0).contains("already exists"));
        txtNew->clear();
        QTest::mouseClick(child<QPushButton>(&w, "cmdAddNew_2"), Qt::LeftButton);
        EXPECT_EQ("You must enter description of item to add", m_prompts.texts().value(1));
        EXPECT_EQ("Whoa", m_prompts.titles().value(1));
        w.grab().save("/tmp/i32_transcategory.png");

        // Select in Income, then in Expenses: only the second stays selected and is removed.
        auto* income = child<QListWidget>(&w, "lstTransCategory_0");
        if (income->count() > 0) {
            QTest::mouseClick(income->viewport(), Qt::LeftButton, {},
                              income->visualItemRect(income->item(0)).center());
        }
        QListWidgetItem* draw = expenses->findItems("Owner's Draw", Qt::MatchExactly).value(0);
        QTest::mouseClick(expenses->viewport(), Qt::LeftButton, {}, expenses->visualItemRect(draw).center());
        EXPECT_TRUE(income->selectedItems().isEmpty());
        m_prompts.answers = {PromptAnswer::Yes};
        QTest::mouseClick(child<QPushButton>(&w, "cmdAction_0"), Qt::LeftButton);
        EXPECT_EQ("Are you sure you want to remove item 'Owner's Draw'", m_prompts.texts().last());
        EXPECT_TRUE(expenses->findItems("Owner's Draw", Qt::MatchExactly).isEmpty());
        return 0;
    });
    auto* category = child<QComboBox>(events, "cboTaxCategory");
    const int before = db_RecordCount("TransCategory");
    bool listedWhileOpen = false;
    // The event screen hears the addition while the categories window is up.
    QObject::connect(category->model(), &QAbstractItemModel::rowsInserted, category,
                     [&] { listedWhileOpen = listedWhileOpen || category->findText("Owner's Draw") >= 0; });
    ASSERT_TRUE(OpenScreen("frmTransCategory"));
    EXPECT_TRUE(listedWhileOpen || category->findText("Owner's Draw") >= 0);
    EXPECT_EQ(before, db_RecordCount("TransCategory"));
    EXPECT_EQ(0, db_CountWhere("TransCategory", "Category = ?", {"Owner's Draw"}));
}

TEST_F(AutoEventScreensTest, RemoveActsOnTheItemTheKeyboardHighlighted)
{
    for (const char* name : {"Insurance", "Interest", "Legal Fees", "Repairs"}) {
        if (db_CountWhere("TransCategory", "Category = ?", {QString(name)}) == 0) {
            ASSERT_TRUE(AddTransCategory(name, 1));
        }
    }
    ModalScript modal;
    modal.steps.push_back([this](QDialog& w) -> int {
        auto* expenses = child<QListWidget>(&w, "lstTransCategory_1");
        auto* income = child<QListWidget>(&w, "lstTransCategory_0");
        QListWidgetItem* insurance = expenses->findItems("Insurance", Qt::MatchExactly).value(0);
        const int row = insurance ? expenses->row(insurance) : -1;
        if (row < 0 || row + 2 >= expenses->count()) {
            ADD_FAILURE() << "Insurance with two items below it";
            return 0;
        }
        const QString target = expenses->item(row + 2)->text();
        if (income->count() > 0) // a highlight in another list gives way to the one moved to
            QTest::mouseClick(income->viewport(), Qt::LeftButton, {},
                              income->visualItemRect(income->item(0)).center());
        QTest::mouseClick(expenses->viewport(), Qt::LeftButton, {}, expenses->visualItemRect(insurance).center());
        QTest::keyClick(expenses, Qt::Key_Down);
        QTest::keyClick(expenses, Qt::Key_Down);
        EXPECT_TRUE(income->selectedItems().isEmpty());

        m_prompts.answers = {PromptAnswer::No};
        QTest::mouseClick(child<QPushButton>(&w, "cmdAction_0"), Qt::LeftButton);
        EXPECT_EQ("Are you sure you want to remove item '" + target + "'", m_prompts.texts().last());
        EXPECT_EQ(1, db_CountWhere("TransCategory", "Category = ?", {target})) << "No keeps it";

        m_prompts.answers = {PromptAnswer::Yes};
        QTest::mouseClick(child<QPushButton>(&w, "cmdAction_0"), Qt::LeftButton);
        EXPECT_EQ(0, db_CountWhere("TransCategory", "Category = ?", {target}));
        EXPECT_TRUE(expenses->findItems(target, Qt::MatchExactly).isEmpty());
        EXPECT_EQ(1, db_CountWhere("TransCategory", "Category = ?", {"Insurance"})) << "the clicked item stays";
        EXPECT_EQ(1, expenses->findItems("Insurance", Qt::MatchExactly).size());
        return 0;
    });
    ASSERT_TRUE(OpenScreen("frmTransCategory"));
}

TEST_F(AutoEventScreensTest, ReferencesFollowTheLeaseAndAGonePartyShowsTheFirstEntry)
{
    const int building = insertRow("Building", "IdBuilding", {{"Address", "14 Oak Row"}});
    const int unit = insertRow("Unit", "IdUnit", {{"Unit", "2B"}, {"IdBuilding", building}});
    insertRow("Building", "IdBuilding", {{"Address", "9 Elm Court"}});
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
    const int lease = insertRow("Lease", "IdLease", {{"IdUnit", unit}, {"IdTenant", tenant}});
    auto* screen = new frmAutoEvent;
    screen->Setup(0);
    choose(child<QComboBox>(screen, "cboEventAction"), "Process Transaction");
    auto* cboLease = child<QComboBox>(screen, "cboLease");
    cboLease->setCurrentIndex(cboLease->findData(lease));
    EXPECT_EQ(unit, child<QComboBox>(screen, "cboUnit")->currentData().toInt());
    EXPECT_EQ(tenant, child<QComboBox>(screen, "cboTenant")->currentData().toInt());
    auto* cboBuilding = child<QComboBox>(screen, "cboBuilding");
    EXPECT_EQ(building, cboBuilding->currentData().toInt());
    EXPECT_FALSE(cboBuilding->isEnabled()) << "a chosen unit locks its building";
    child<QComboBox>(screen, "cboUnit")->setCurrentIndex(0);
    EXPECT_EQ("[ No Unit Selected ]", child<QComboBox>(screen, "cboUnit")->currentText());
    EXPECT_TRUE(cboBuilding->isEnabled());
    child<QTabWidget>(screen, "tab1")->setCurrentIndex(2);
    screen->grab().save("/tmp/i32_autoevent2.png");

    // An event whose From party was deleted (its id set to 0) shows the list's first entry.
    const int first = child<QComboBox>(screen, "cboFrom")->itemData(0).toInt();
    const int id = insertRow("AutoEvent", "IdAutoEvent",
                             {{"Description", "Orphan"}, {"EventType", 1}, {"IntervalType", 1},
                              {"IntervalPeriod", 7}, {"EventAction", 1}, {"DebitType", 1}, {"DebitID", 0},
                              {"CreditType", 5}, {"CreditID", tenant}, {"Enabled", true}});
    auto* stored = new frmAutoEvent;
    stored->Setup(id);
    EXPECT_EQ("Never", child<QLabel>(stored, "lblLastRun")->text());
    EXPECT_EQ(first, child<QComboBox>(stored, "cboFrom")->currentData().toInt());
    EXPECT_EQ(tenant, child<QComboBox>(stored, "cboTo")->currentData().toInt());
    EXPECT_FALSE(stored->IsDirty());
    EXPECT_EQ(7, field(id, "IntervalPeriod").toInt());
}

TEST_F(AutoEventScreensTest, ANewCategoryIsListedAndTheChosenOnesStay)
{
    auto* screen = new frmAutoEvent;
    screen->Setup(0);
    auto* category = child<QComboBox>(screen, "cboTaxCategory");
    auto* trigger = child<QComboBox>(screen, "cboTriggerTaxCategory");
    choose(category, "Repairs");
    choose(trigger, "Rent Payment");
    ASSERT_TRUE(AddTransCategory("Owner's Draw", 1));
    EXPECT_GE(category->findText("Owner's Draw"), 0);
    EXPECT_GE(trigger->findText("Owner's Draw"), 0);
    EXPECT_EQ("Repairs", category->currentText());
    EXPECT_EQ("Rent Payment", trigger->currentText());
    EXPECT_EQ(1, category->currentData().toInt()) << "item data is the class";
}

TEST_F(AutoEventScreensTest, ATriggeredEventNeedsNoPeriodAndKeepsItsTrigger)
{
    const int tenant = insertRow("Tenant", "IdTenant", {{"LastName", "Quill"}, {"FirstName", "Amara"}});
    auto* screen = new frmAutoEvent;
    screen->Setup(0);
    type(child<QLineEdit>(screen, "txtDescription"), "Late fee");
    child<QRadioButton>(screen, "optEventType_2")->setChecked(true);
    choose(child<QComboBox>(screen, "cboTriggerType"), "Tenant");
    auto* item = child<QComboBox>(screen, "cboTriggerID");
    item->setCurrentIndex(item->findData(tenant));
    choose(child<QComboBox>(screen, "cboTriggerTaxCategory"), "Rent Payment");
    EXPECT_TRUE(screen->IsDirty());
    QTest::mouseClick(screen->cmdAction(2), Qt::LeftButton);
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join("|").toStdString();
    const int id = screen->RecordId();
    ASSERT_NE(0, id);
    EXPECT_EQ(2, field(id, "EventType").toInt());
    EXPECT_EQ(5, field(id, "TriggerType").toInt());
    EXPECT_EQ(tenant, field(id, "TriggerID").toInt());
    EXPECT_EQ("Rent Payment", field(id, "TriggerTaxCategory").toString());
    EXPECT_TRUE(field(id, "LastRun").isNull());

    auto* reopened = new frmAutoEvent;
    reopened->Setup(id);
    EXPECT_EQ(tenant, child<QComboBox>(reopened, "cboTriggerID")->currentData().toInt());
    EXPECT_TRUE(child<QWidget>(reopened, "fraEventType_2")->isVisibleTo(reopened));
    reopened->grab().save("/tmp/i32_autoevent_triggered.png");
}

TEST_F(AutoEventScreensTest, DraggedColumnWidthsSurviveAReloadWithAutoSizeOff)
{
    struct ManualSizing {
        ManualSizing() { AutoSize = 0; }
        ~ManualSizing() { AutoSize = saved; }
        int saved = AutoSize;
    } manual;
    insertRow("AutoEvent", "IdAutoEvent", {{"Description", "Gutters"}, {"EventType", 1}});
    auto* list = new frmAutoEventList;
    list->show();
    auto* grid = child<FlexGrid>(list, "grdDb");
    grid->SetColWidth(1, 3000);
    list->UpdateGrid();
    EXPECT_NEAR(3000, grid->ColWidth(1), 20);
    EXPECT_EQ(0, grid->ColWidth(0));
    list->close();
    auto* again = new frmAutoEventList;
    EXPECT_NEAR(3000, child<FlexGrid>(again, "grdDb")->ColWidth(1), 20);
}


// Stored values a Close must not change when their controls were left alone: a description longer
// than its box, amounts with more decimals than shown or none at all, a category no longer listed
// with its class, references and a period that are Null, and Null fields the screen shows with a
// default of its own (a category or interval type as the list's first entry, a ticked box).
TEST_F(AutoEventScreensTest, CloseKeepsWhatTheUserLeftAlone)
{
    const int account = insertRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}});
    const QString longText = QString("Monthly boiler service for the Mill Road flats ").repeated(3).left(120);
    const QStringList columns = {"Description", "Amount", "TaxCategory", "IEN", "IntervalPeriod", "IntervalType",
                                 "LastRun", "IdLease", "IdTenant", "IdBuilding", "IdUnit", "IdMortgage",
                                 "IdWorkOrder", "DebitID", "CreditID", "Enabled", "Alert"};
    const Fields base = {{"Description", "Boiler service"}, {"EventType", 1}, {"EventAction", 1},
                         {"IntervalType", 1}, {"IntervalPeriod", 1}, {"LastRun", "03/01/2026"},
                         {"Enabled", true}, {"Alert", false}, {"DebitType", 1}, {"DebitID", account},
                         {"CreditType", 1}, {"CreditID", account}, {"Amount", 250},
                         {"TaxCategory", "Advertising"}, {"IEN", 1}};
    const Fields cases[] = {
        {{"Description", longText}},
        {{"Amount", 12.3456}},
        {{"Amount", 12.345678}},
        {{"Amount", DbValue()}},
        {{"TaxCategory", "Old heating levy"}, {"IEN", 7}},
        {{"EventType", 2}, {"IntervalPeriod", DbValue()}},
        {{"TaxCategory", DbValue()}, {"IEN", DbValue()}, {"IntervalType", DbValue()}},
        {{"DebitID", DbValue()}, {"Enabled", DbValue()}, {"Alert", DbValue()}, {"IdLease", DbValue()}},
    };
    for (const Fields& c : cases) {
        SCOPED_TRACE(c.firstKey().toStdString());
        Fields fields = base;
        for (auto it = c.begin(); it != c.end(); ++it)
            fields[it.key()] = it.value();
        const int id = insertRow("AutoEvent", "IdAutoEvent", fields);
        const std::string before = storedRow("AutoEvent", "IdAutoEvent", id, columns);
        auto* screen = new frmAutoEvent;
        screen->Setup(id);
        QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
        EXPECT_TRUE(m_prompts.requests.isEmpty());
        EXPECT_EQ(storedRow("AutoEvent", "IdAutoEvent", id, columns), before);
    }
}
} // namespace

namespace {
// A category added on another screen refills the open screens' category lists: a category left
// alone (Null, listed, or no longer listed) still keeps what was stored, one the user chose is saved.
TEST_F(AutoEventScreensTest, CategoriesRefilledByANoticeKeepWhatTheUserLeftAlone)
{
    const int account = insertRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}});
    const QStringList columns = {"TaxCategory", "IEN"};
    const auto event = [account](const DbValue& category, const DbValue& ien) {
        return insertRow("AutoEvent", "IdAutoEvent",
                         {{"Description", "Boiler service"}, {"EventType", 1}, {"EventAction", 1}, {"IntervalType", 1},
                          {"IntervalPeriod", 1}, {"LastRun", "03/01/2026"}, {"DebitType", 1}, {"DebitID", account},
                          {"CreditType", 1}, {"CreditID", account}, {"Amount", 250}, {"TaxCategory", category},
                          {"IEN", ien}});
    };
    const int ids[] = {event(DbValue(), DbValue()), event("Advertising", 1), event("Old heating levy", 7)};
    const int chosen = event("Advertising", 1);
    std::vector<std::string> before;
    std::vector<frmAutoEvent*> screens;
    for (int id : ids) {
        before.push_back(storedRow("AutoEvent", "IdAutoEvent", id, columns));
        screens.push_back(new frmAutoEvent);
        screens.back()->Setup(id);
    }
    auto* picker = new frmAutoEvent;
    picker->Setup(chosen);
    auto* category = child<QComboBox>(picker, "cboTaxCategory");
    const int repairs = category->findText("Repairs");
    ASSERT_GE(repairs, 0);
    category->setCurrentIndex(repairs);
    const int repairsClass = category->itemData(repairs).toInt();
    ASSERT_TRUE(AddTransCategory("Aaron's fees", 1));
    BroadcastNotifyUpdate(17, 1, 0);
    for (frmAutoEvent* screen : screens)
        QTest::mouseClick(screen->cmdAction(3), Qt::LeftButton);
    QTest::mouseClick(picker->cmdAction(3), Qt::LeftButton);
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(storedRow("AutoEvent", "IdAutoEvent", ids[i], columns), before[i]) << i;
    EXPECT_EQ(storedRow("AutoEvent", "IdAutoEvent", chosen, columns),
              "TaxCategory=Repairs; IEN=" + std::to_string(repairsClass));
    EXPECT_TRUE(m_prompts.requests.isEmpty()) << m_prompts.texts().join(' ').toStdString();
}
} // namespace
