// The main window acts on the row the user selected and the grid highlights, and on nothing else:
// refills clear the selection, and the focus coming back from another window selects nothing.
#include "WindowTestBed.h"

#include "Broadcast.h"
#include "Database.h"
#include "ModalScript.h"
#include "RecordTypes.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <functional>
#include <random>

namespace {
const char* const kRecordCommands[] = {"mnuEdit",  "mnuDelete", "tlb_EDIT",   "tlb_DELETE",
                                       "mnuCopy",  "mnuPrint",  "mnuPayRent", "mnuPayMortgage"};

class MainWindowSelection : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        secondOrder = InsertRow("WorkOrder", "IdWorkOrder",
                                {{"IdUnit", unitB}, {"ShortDesc", "Broken window"}, {"Status", "Open"}});
        ReportServices reports;
        reports.runReportFor = [this](int id, int) { printed << id; };
        SetReportServices(reports);
        for (const char* editor : {"frmWorkOrder", "frmLease", "frmTransaction", "frmRentPayment"})
            registerEditor(editor);
        window->show();
        activate(window);
    }

    static void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // A click on a body row (grid rows from 1), as the user does.
    void clickRow(int row)
    {
        const QModelIndex at = grid()->model()->index(row - 1, 1);
        grid()->scrollTo(at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(at).center());
    }
    void key(Qt::Key k) { QTest::keyClick(grid(), k); }

    // Another window takes the focus and gives it back: a real message box, shown and closed.
    void messageBoxHadTheFocus()
    {
        QMessageBox box(QMessageBox::Information, "Daily Update", "Done.", QMessageBox::Ok, window);
        box.show();
        activate(&box);
        box.close();
        activate(window);
    }

    // The ids of the rows the grid shows highlighted.
    QList<int> highlighted() const
    {
        QList<int> ids;
        for (const QModelIndex& cell : grid()->selectionModel()->selectedIndexes()) {
            const int id = grid()->TextMatrix(cell.row() + 1, 0).toInt();
            if (!ids.contains(id))
                ids << id;
        }
        return ids;
    }
    int idOfRow(int row) const { return grid()->TextMatrix(row, 0).toInt(); }

    void expectNothingSelected(const std::string& where)
    {
        EXPECT_EQ(window->SelectedId(), 0) << where;
        EXPECT_TRUE(highlighted().isEmpty()) << where;
        for (const char* name : kRecordCommands)
            EXPECT_FALSE(action(name)->isEnabled()) << name << " after " << where;
    }

    int workOrders() const { return db_GetResult("SELECT Count(*) AS Result FROM WorkOrder").toInt(); }

    int secondOrder = 0;
    QList<int> printed;
    ModalScript modals;
};

TEST_F(MainWindowSelection, DeleteAfterAHeaderClickAndTheAboutBoxRemovesNothingUntilARowIsChosen)
{
    toolbar("WORKORDERS");
    ASSERT_EQ(grid()->Rows(), 3);
    clickRow(2);
    EXPECT_EQ(window->SelectedId(), idOfRow(2));
    EXPECT_TRUE(action("mnuDelete")->isEnabled());

    clickHeader("Description");
    expectNothingSelected("a header click");

    // Help > About takes the focus and gives it back to the grid.
    modals.steps.push_back([](QDialog& about) {
        about.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
        return int(QDialog::Accepted);
    });
    trigger("mnuHelpAbout");
    activate(window);
    EXPECT_TRUE(grid()->hasFocus()) << "the grid had the focus before";
    expectNothingSelected("the About box");

    ConfirmDelete = false;
    action("mnuDelete")->trigger();
    action("tlb_DELETE")->trigger();
    EXPECT_EQ(workOrders(), 2) << "nothing was deleted";

    // The first arrow key selects the first row, which the grid then highlights.
    key(Qt::Key_Down);
    const int first = idOfRow(1);
    EXPECT_EQ(window->SelectedId(), first);
    EXPECT_EQ(highlighted(), QList<int>{first});
    ConfirmDelete = true;
    prompts->answers = {PromptAnswer::No};
    trigger("mnuDelete");
    ASSERT_EQ(prompts->requests.size(), 1);
    const QString described = grid()->TextMatrix(1, columnOf("Description")).trimmed();
    EXPECT_TRUE(prompts->requests[0].text.startsWith(described + "\n\n")) << "the question names the record";
    EXPECT_TRUE(prompts->requests[0].text.endsWith("Delete selected work order?"));
    EXPECT_EQ(workOrders(), 2);
}

TEST_F(MainWindowSelection, EveryRefillClearsTheSelectionAndTheFocusComingBackSelectsNothing)
{
    struct Refill {
        const char* name;
        const char* view;
        std::function<void()> run;
    };
    const std::vector<Refill> refills = {
        {"a header click", "LEASES", [this] { clickHeader("Rent"); }},
        {"a notice", "LEASES", [] { BroadcastNotifyUpdate(dbType::Lease, 1, 0); }},
        {"a view change", "LEASES", [this] { toolbar("TENANTS"), toolbar("LEASES"); }},
        {"a status filter", "LEASES", [this] { pick("cboView", "Contracted"), pick("cboView", "All"); }},
        {"the hidden switch", "UNITS", [this] { window->findChild<QCheckBox*>("chkShowHidden")->click(); }},
        {"a day range", "FINANCIAL", [this] { pick("cboDays", "All"); }},
        {"a transaction filter", "FINANCIAL", [this] { pick("cboFilter", "Building"); }},
        {"a mortgage notice", "MORTGAGES", [] { BroadcastNotifyUpdate(dbType::Mortgage, 1, 0); }},
    };
    for (const Refill& r : refills) {
        SCOPED_TRACE(r.name);
        toolbar(r.view);
        clickRow(1);
        ASSERT_EQ(window->SelectedId(), idOfRow(1));
        ASSERT_TRUE(action("mnuDelete")->isEnabled());
        r.run();
        expectNothingSelected(r.name);
        messageBoxHadTheFocus();
        EXPECT_TRUE(grid()->hasFocus()) << "the focus came back to the grid";
        expectNothingSelected(std::string(r.name) + " and a message box");
        for (const char* name : {"mnuEdit", "mnuDelete", "mnuCopy", "mnuPrint", "mnuPayRent", "mnuPayMortgage"})
            action(name)->trigger();
        EXPECT_TRUE(editors().isEmpty()) << "no command acted";
        EXPECT_TRUE(printed.isEmpty());
    }
}

TEST_F(MainWindowSelection, ASelectionSurvivesAnotherWindowAndTheCommandsActOnTheHighlightedRow)
{
    toolbar("LEASES");
    clickRow(2);
    const int chosen = idOfRow(2);
    messageBoxHadTheFocus();
    EXPECT_EQ(window->SelectedId(), chosen);
    EXPECT_EQ(highlighted(), QList<int>{chosen});
    EXPECT_TRUE(action("mnuPrint")->isEnabled());
    trigger("mnuPayRent");
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(editors()[0]->args().value(1).toInt(), chosen);
}

// Random runs of clicks, keys, refills and windows taking the focus, against the rule: the window's
// record is the one the user last chose and the grid still highlights, or none.
TEST_F(MainWindowSelection, RandomSequencesKeepTheRecordToTheHighlightedRow)
{
    toolbar("LEASES");
    std::mt19937 random(64);
    int expected = 0;
    const auto rows = [this] { return grid()->Rows() - 1; };
    for (int step = 0; step < 120; ++step) {
        const int op = int(random() % 7);
        std::string what;
        switch (op) {
        case 0: {
            const int row = 1 + int(random() % unsigned(rows()));
            clickRow(row);
            expected = idOfRow(row);
            what = "click " + std::to_string(row);
            break;
        }
        case 1:
        case 2: {
            const bool down = op == 1;
            const int at = grid()->SelectedRow();
            key(down ? Qt::Key_Down : Qt::Key_Up);
            const int row = at < 0 ? 1 : std::clamp(at + (down ? 1 : -1), 1, rows());
            expected = idOfRow(row);
            what = down ? "down" : "up";
            break;
        }
        case 3:
            clickHeader(random() % 2 ? "Rent" : "Tenant");
            expected = 0;
            what = "header";
            break;
        case 4: {
            // A lease notice refills the view; a tenant notice leaves it as it is.
            const bool lease = random() % 2;
            BroadcastNotifyUpdate(lease ? dbType::Lease : dbType::Tenant, 1, 0);
            if (lease)
                expected = 0;
            what = lease ? "lease notice" : "tenant notice";
            break;
        }
        case 5:
            messageBoxHadTheFocus();
            what = "message box";
            break;
        default:
            toolbar("UNITS");
            toolbar("LEASES");
            expected = 0;
            what = "view change";
            break;
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ASSERT_EQ(window->SelectedId(), expected);
        EXPECT_EQ(highlighted(), expected ? QList<int>{expected} : QList<int>{});
        EXPECT_EQ(action("mnuDelete")->isEnabled(), expected != 0);
        EXPECT_EQ(action("mnuPayRent")->isEnabled(), expected != 0);
    }
}
} // namespace
