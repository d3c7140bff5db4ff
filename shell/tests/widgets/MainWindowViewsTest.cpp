// The main window's views as a user drives them: switching, filters, the hidden-row switch,
// sorting by two keys, shading, stored settings and change notices.
#include "WindowTestBed.h"

#include "AlertsPanel.h"
#include "Batch.h"
#include "Broadcast.h"
#include "Clock.h"
#include "Configuration.h"
#include "GridRoutines.h"
#include "RecordTypes.h"

#include <QCheckBox>
#include <QFrame>
#include <functional>

namespace {
using MainWindowViews = WindowTest;

TEST_F(MainWindowViews, OpensOnTheSummaryWithTheRecordCommandsOff)
{
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentView(), dbType::Alert);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravex - ") + ConfigurationRecord.CompanyName);
    EXPECT_TRUE(window->Alerts()->isVisible());
    EXPECT_EQ(window->Alerts()->objectName(), QStringLiteral("ucAlerts"));
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_TRUE(action("tlb_ALERTS")->isChecked());
    for (const char* name : {"mnuAdd", "mnuPrintGrid", "mnuEdit", "mnuDelete", "mnuPrint", "mnuCopy",
                             "tlb_ADD", "tlb_EDIT", "tlb_DELETE"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mnuRefreshSummary")->isEnabled());
    for (const char* name : {"mnuPayRent", "mnuPayMortgage", "mnuDatabaseSep", "mnuCopy"})
        EXPECT_FALSE(action(name)->isVisible()) << name;

    // Back on the summary from a grid view, the status bar drops the grid's count.
    toolbar("LEASES");
    EXPECT_FALSE(statusText().isEmpty());
    toolbar("ALERTS");
    EXPECT_TRUE(statusText().isEmpty());
}

TEST_F(MainWindowViews, EachViewListsItsRecordsWithTheHiddenOnesLeftOut)
{
    struct Case {
        const char* tag;
        int code;
        const char* column;
        QStringList rows;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"ACCOUNTS", 1, "Description", {"Ann Owner", "First Bank"}, "Selected 2 Account records"},
        {"LEASES", 2, "Tenant", {"O'Brien, Pat Q", "Adams, Lee R"}, "Selected 2 Lease records"},
        {"UNITS", 29, "Unit", {"1A", "2"}, "Selected 2 Unit records"},
        {"TENANTS", 5, "Name", {"O'Brien, Pat Q", "Adams, Lee R"}, "Selected 2 Tenant records"},
        {"MORTGAGES", 3, "Lender", {"First Bank"}, "Selected 1 Mortgage records"},
        {"WORKORDERS", 6, "Description", {"Leaky tap"}, "Selected 1 Work Order records"},
        {"FINANCIAL", 10, "To", {"O'Hara Supply", "Hardware"}, "Selected 2 Transaction records"},
    };
    for (const Case& c : cases) {
        toolbar(c.tag);
        EXPECT_EQ(window->CurrentView(), c.code);
        EXPECT_TRUE(action(QStringLiteral("tlb_") + c.tag)->isChecked()) << c.tag;
        EXPECT_TRUE(grid()->isVisible());
        EXPECT_FALSE(window->Alerts()->isVisible());
        EXPECT_EQ(window->findChild<QFrame*>("fraLedger")->isVisible(), c.code == 10);
        EXPECT_EQ(window->findChild<QFrame*>("fraGeneral")->isVisible(), c.code != 10);
        EXPECT_EQ(column(c.column), c.rows) << c.tag;
        EXPECT_EQ(statusText(), QLatin1String(c.status));
        EXPECT_EQ(grid()->ColWidth(0), 0) << "the id column never shows";
        EXPECT_EQ(window->SelectedId(), 0);
        EXPECT_FALSE(action("mnuRefreshSummary")->isEnabled());
    }
}

TEST_F(MainWindowViews, StatusListsAndTheirFilter)
{
    toolbar("ACCOUNTS");
    QComboBox* view = combo("cboView");
    QStringList entries;
    for (int i = 0; i < view->count(); ++i)
        entries << view->itemText(i);
    EXPECT_EQ(entries.first(), QStringLiteral("All"));
    EXPECT_TRUE(entries.contains("Mortgagee"));
    EXPECT_TRUE(entries.contains("Vendor")) << "types of hidden accounts are offered too";
    pick("cboView", "Mortgagee");
    EXPECT_EQ(column("Description"), QStringList({"First Bank"}));

    toolbar("LEASES");
    EXPECT_EQ(combo("cboView")->count(), 8);
    pick("cboView", "MTM");
    EXPECT_EQ(column("Tenant"), QStringList({"Adams, Lee R"}));
}

TEST_F(MainWindowViews, ShowHiddenBringsBackHiddenRows)
{
    toolbar("UNITS");
    EXPECT_EQ(column("Unit").size(), 2);
    QCheckBox* box = window->findChild<QCheckBox*>("chkShowHidden");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(column("Unit"), QStringList({"1A", "2", "3"}));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(column("Unit").size(), 2);
}

TEST_F(MainWindowViews, HeaderClicksSortOnTwoKeys)
{
    InsertRow("Lease", "IdLease",
              {{"IdUnit", unitB},
               {"IdTenant", tenantA},
               {"Status", "Pending"},
               {"RentStatus", "OK"},
               {"Rent", 900.0}});
    toolbar("LEASES");
    clickHeader("Rent");
    EXPECT_EQ(window->SortField(), QStringLiteral("Rent"));
    EXPECT_EQ(column("Rent"), QStringList({"700.00", "900.00", "900.00"}));
    clickHeader("Rent");
    EXPECT_EQ(window->SortOrder(), QStringLiteral("DESC"));
    EXPECT_EQ(column("Rent"), QStringList({"900.00", "900.00", "700.00"}));
    EXPECT_EQ(statusText(), QStringLiteral("Selected 3 Lease records sorted by Rent [DESC]"));
    // The sorted column shows its arrow, pointing the way of the order.
    QHeaderView* header = grid()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), columnOf("Rent"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    clickHeader("Rent Status");
    EXPECT_EQ(header->sortIndicatorSection(), columnOf("Rent Status"));
    EXPECT_EQ(window->SortField(), QStringLiteral("Rent Status"));
    EXPECT_EQ(window->SortOrder(), QStringLiteral("DESC")) << "the order carries over";
    EXPECT_EQ(window->PrevField(), QStringLiteral("Rent"));
    EXPECT_EQ(window->PrevOrder(), QStringLiteral("DESC"));
    // Warning before OK (descending); the two OK rows by rent, descending.
    EXPECT_EQ(column("Rent Status"), QStringList({"Warning", "OK", "OK"}));
    EXPECT_EQ(column("Rent"), QStringList({"900.00", "900.00", "700.00"}));
    EXPECT_EQ(column("Status"), QStringList({"Contracted", "Pending", "MTM"}));
}

TEST_F(MainWindowViews, EachViewKeepsItsFilterAndSortAcrossViewsAndRuns)
{
    toolbar("LEASES");
    pick("cboView", "Contracted");
    clickHeader("Rent");
    clickHeader("Tenant");
    toolbar("TENANTS");
    EXPECT_EQ(combo("cboView")->currentText(), QStringLiteral("All"));
    EXPECT_TRUE(window->SortField().isEmpty()) << "a view never sorted starts unsorted";
    toolbar("LEASES");
    EXPECT_EQ(combo("cboView")->currentText(), QStringLiteral("Contracted"));
    EXPECT_EQ(window->SortField(), QStringLiteral("Tenant"));
    EXPECT_EQ(window->PrevField(), QStringLiteral("Rent"));
    EXPECT_EQ(column("Tenant"), QStringList({"O'Brien, Pat Q"}));
    toolbar("ALERTS");

    // A new window, as at the next start, reads them back.
    delete window;
    window = new frmHollimar;
    window->Setup();
    toolbar("LEASES");
    EXPECT_EQ(combo("cboView")->currentText(), QStringLiteral("Contracted"));
    EXPECT_EQ(window->SortField(), QStringLiteral("Tenant"));
    EXPECT_EQ(RegGetString(RegKey::Hollimar + "\\ViewInfo", "frmHollimar.Lease", ""),
              QStringLiteral("Contracted"));
}

TEST_F(MainWindowViews, AStoredStatusNoLongerOfferedShowsAll)
{
    RegSetString(RegKey::Hollimar + "\\ViewInfo", "frmHollimar.Account", "Retired Type");
    toolbar("ACCOUNTS");
    EXPECT_EQ(combo("cboView")->currentText(), QStringLiteral("All"));
    EXPECT_EQ(column("Description").size(), 2);
}

TEST_F(MainWindowViews, TransactionsByDayRangeAndFilter)
{
    toolbar("FINANCIAL");
    EXPECT_EQ(combo("cboDays")->currentText(), QStringLiteral("Last 90 days"));
    pick("cboDays", "All");
    EXPECT_EQ(column("To").size(), 3);
    pick("cboDays", "Last 30 days");
    EXPECT_EQ(column("To"), QStringList({"O'Hara Supply", "Hardware"}));
    pick("cboDays", "All");

    pick("cboFilter", "Building");
    QComboBox* items = combo("cboFilterItem");
    QStringList entries;
    for (int i = 0; i < items->count(); ++i)
        entries << items->itemText(i);
    EXPECT_EQ(entries, QStringList({"All", "12 Elm", "7 Oak"}));
    pick("cboFilterItem", "12 Elm");
    EXPECT_EQ(column("To"), QStringList({"O'Hara Supply", "Hardware"}));
    EXPECT_EQ(column("Amount"), QStringList({"12.50", "45.00"}));

    pick("cboFilter", "To");
    EXPECT_EQ(combo("cboFilterItem")->currentText(), QStringLiteral("All"));
    pick("cboFilterItem", "O'Hara Supply");
    EXPECT_EQ(column("To"), QStringList({"O'Hara Supply"}));

    pick("cboFilter", "None");
    EXPECT_EQ(column("To").size(), 3);

    // The day range and the filter are the same in every view.
    pick("cboDays", "Last 60 days");
    toolbar("LEASES");
    toolbar("FINANCIAL");
    EXPECT_EQ(combo("cboDays")->currentText(), QStringLiteral("Last 60 days"));
}

TEST_F(MainWindowViews, StatusCellsAreShaded)
{
    toolbar("MORTGAGES");
    const int payment = columnOf("Payment Status");
    ASSERT_EQ(payment, 6);
    EXPECT_EQ(grid()->CellBackColor(1, payment), ColorFromBgr(0x8080FF));
    EXPECT_FALSE(grid()->CellBackColor(1, payment - 1).isValid());

    db_Execute("UPDATE Mortgage SET PmtStatus = 'Due'");
    BroadcastNotifyUpdate(dbType::Mortgage, 1, 0);
    EXPECT_EQ(grid()->CellBackColor(1, payment), ColorFromBgr(0x80FFFF));

    toolbar("LEASES");
    const int rent = columnOf("Rent Status");
    ASSERT_EQ(rent, 7);
    const QStringList states = column("Rent Status");
    for (int r = 0; r < states.size(); ++r) {
        const QColor expected = states[r] == "Warning" ? ColorFromBgr(0x8080FF) : QColor();
        EXPECT_EQ(grid()->CellBackColor(r + 1, rent), expected) << states[r].toStdString();
    }
}

TEST_F(MainWindowViews, SelectionEnablesTheRecordCommands)
{
    registerEditor("frmLease");
    registerEditor("frmRentPayment");
    toolbar("LEASES");
    EXPECT_TRUE(action("mnuPayRent")->isVisible());
    EXPECT_TRUE(action("mnuDatabaseSep")->isVisible());
    EXPECT_FALSE(action("mnuCopy")->isVisible());
    EXPECT_TRUE(action("mnuAdd")->isEnabled());
    EXPECT_FALSE(action("mnuEdit")->isEnabled());
    EXPECT_FALSE(action("mnuPayRent")->isEnabled());
    selectRow("Tenant", "Adams, Lee R");
    EXPECT_EQ(window->SelectedId(), leaseB);
    for (const char* name : {"mnuEdit", "mnuDelete", "tlb_EDIT", "tlb_DELETE", "mnuPayRent"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    EXPECT_FALSE(action("mnuPrint")->isEnabled()) << "no reports are connected";

    trigger("mnuPayRent");
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(editors()[0]->args(), QVariantList({0, leaseB, 1, true}));

    // A refill clears the selection.
    clickHeader("Rent");
    EXPECT_EQ(window->SelectedId(), 0);
    EXPECT_FALSE(action("mnuEdit")->isEnabled());
}

TEST_F(MainWindowViews, AClickSelectsTheRowLeftCurrentByARefill)
{
    registerEditor("frmLease");
    toolbar("LEASES");
    selectRow("Tenant", "Adams, Lee R");
    ASSERT_EQ(window->SelectedId(), leaseB);
    // A refill (as after a deletion) clears the selection, and the view may put its current
    // index (the focus frame) on a row without telling anyone.
    clickHeader("Rent");
    ASSERT_EQ(window->SelectedId(), 0);
    const QModelIndex current = grid()->model()->index(0, 1);
    {
        const QSignalBlocker quiet(grid()->selectionModel());
        grid()->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(current).center());
    EXPECT_GT(window->SelectedId(), 0);
    for (const char* name : {"mnuEdit", "mnuDelete", "tlb_EDIT", "tlb_DELETE"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
}

TEST_F(MainWindowViews, CopyAndPayMortgageShowOnlyInTheirViews)
{
    const std::vector<std::tuple<const char*, bool, bool>> cases = {{"FINANCIAL", true, false},
                                                                    {"UNITS", true, false},
                                                                    {"MORTGAGES", false, true},
                                                                    {"TENANTS", false, false},
                                                                    {"ALERTS", false, false}};
    for (const auto& [tag, copy, payMortgage] : cases) {
        toolbar(tag);
        EXPECT_EQ(action("mnuCopy")->isVisible(), copy) << tag;
        EXPECT_EQ(action("mnuPayMortgage")->isVisible(), payMortgage) << tag;
        EXPECT_EQ(action("mnuDatabaseSep")->isVisible(), payMortgage) << tag;
        EXPECT_FALSE(action("mnuPayRent")->isVisible()) << tag;
    }
}

TEST_F(MainWindowViews, NoticesRefreshTheirOwnViewAndTheCaption)
{
    toolbar("LEASES");
    selectRow("Tenant", "Adams, Lee R");
    db_Execute("UPDATE Tenant SET LastName = 'Baker' WHERE IdTenant = ?", {tenantB});
    BroadcastNotifyUpdate(dbType::Tenant, 1, 0);
    EXPECT_EQ(window->SelectedId(), leaseB) << "a tenant notice leaves the leases view alone";
    EXPECT_EQ(column("Tenant"), QStringList({"O'Brien, Pat Q", "Adams, Lee R"}));
    BroadcastNotifyUpdate(dbType::Lease, 1, 0);
    EXPECT_EQ(window->SelectedId(), 0);
    EXPECT_EQ(column("Tenant"), QStringList({"O'Brien, Pat Q", "Baker, Lee R"}));

    db_Execute("UPDATE Configuration SET CompanyName = 'Elm Street Rentals'");
    BroadcastNotifyUpdate(dbType::Configuration, 1, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravex - Elm Street Rentals"));
}

// Everything a reload decides about the grid: texts, row ids, colours, widths, alignments and the
// status bar.
struct GridState {
    QStringList cells;
    QList<int> widths, alignments;
    QString status;
    bool operator==(const GridState&) const = default;
};

GridState gridState(FlexGrid* grid, const QString& status)
{
    GridState state;
    state.status = status;
    for (int r = 0; r < grid->Rows(); ++r) {
        for (int c = 0; c < grid->Cols(); ++c) {
            const QColor colour = grid->CellBackColor(r, c);
            state.cells << grid->TextMatrix(r, c) + u'|' + QString::number(grid->RowData(r)) + u'|' +
                               (colour.isValid() ? colour.name() : QString());
        }
    }
    for (int c = 0; c < grid->Cols(); ++c) {
        state.widths << grid->ColWidth(c);
        state.alignments << grid->ColAlignment(c) << grid->ColAlignmentFixed(c);
    }
    return state;
}

void PrintTo(const GridState& state, std::ostream* out)
{
    *out << state.status.toStdString() << " " << state.cells.join(QStringLiteral("; ")).toStdString();
}

class MainWindowRowUpdates : public WindowTest {
protected:
    // Records written as a catch-up writes them: one batch, a savepoint and a notice per record.
    void catchUp(const std::vector<std::function<bool()>>& records)
    {
        Batch batch;
        for (const auto& record : records) {
            batch.beginRecord();
            Transaction tx;
            if (record()) {
                BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
                tx.commit();
            }
            batch.endRecord();
        }
        ASSERT_TRUE(batch.commit());
    }
    static std::function<bool()> add(const char* date, const char* to, double amount)
    {
        return [=] {
            return InsertRow("Transactions", "IdTransaction",
                             {{"DateEffective", date},
                              {"Amount", amount},
                              {"DebitDesc", "Pat"},
                              {"CreditDesc", to},
                              {"TaxCategory", "Fees"}}) != 0;
        };
    }
    // The same grid read again from the database.
    GridState reloaded()
    {
        BroadcastNotifyUpdate(dbType::Transaction, 1, 0);
        return gridState(grid(), statusText());
    }
};

TEST_F(MainWindowRowUpdates, RowsWrittenByABatchShowAsAReloadShowsThem)
{
    toolbar("FINANCIAL");
    selectRow("To", "Hardware");
    const int selected = window->SelectedId();
    ASSERT_NE(selected, 0);
    const int updated =
        db_GetResult("SELECT IdTransaction FROM Transactions WHERE CreditDesc = 'O''Hara Supply'").toInt();

    catchUp({add("06/09/2024", "A much longer payee than any before it", 25),
             add("01/02/2024", "Outside the last 90 days", 40), // not in the view
             [=] {
                 return db_Execute("UPDATE Transactions SET Amount = 99.5 WHERE IdTransaction = ?",
                                   {updated});
             },
             [] { return false; }, // a record that rolls back alone
             add("05/01/2024", "Second payee", 5)});
    EXPECT_EQ(window->SelectedId(), selected) << "the grid followed row by row, keeping the selection";
    const GridState followed = gridState(grid(), statusText());
    EXPECT_EQ(column("To"), QStringList({"O'Hara Supply", "Hardware",
                                         "A much longer payee than any before it", "Second payee"}));
    EXPECT_EQ(statusText(), QStringLiteral("Selected 4 Transaction records"));
    EXPECT_EQ(followed, reloaded());
    EXPECT_EQ(window->SelectedId(), 0);

    // The selected row goes, and the widest payee with it.
    selectRow("To", "A much longer payee than any before it");
    catchUp({[] { return db_Execute("DELETE FROM Transactions WHERE CreditDesc LIKE 'A much%'"); },
             add("06/10/2024", "Third", 1)});
    EXPECT_EQ(window->SelectedId(), 0);
    const GridState afterDelete = gridState(grid(), statusText());
    EXPECT_EQ(column("To"), QStringList({"O'Hara Supply", "Hardware", "Second payee", "Third"}));
    EXPECT_EQ(afterDelete, reloaded());
}

TEST_F(MainWindowRowUpdates, ANewDayMovesTheFirstDayOfTheRange)
{
    toolbar("FINANCIAL");
    selectRow("To", "O'Hara Supply");
    const int selected = window->SelectedId();
    // Seventy-one days on, the row of 05/20/2024 falls out of the last 90 days; one of 03/10 was out
    // before and stays out.
    InsertRow("Transactions", "IdTransaction", {{"DateEffective", "03/10/2024"}, {"CreditDesc", "March"}});
    Clock::setNow(QDateTime(QDate(2024, 8, 20), QTime(0, 1)));
    catchUp({add("08/20/2024", "Today", 3)});
    EXPECT_EQ(window->SelectedId(), selected);
    EXPECT_EQ(column("To"), QStringList({"O'Hara Supply", "Today"}));
    const GridState followed = gridState(grid(), statusText());
    EXPECT_EQ(followed, reloaded());
}

TEST_F(MainWindowRowUpdates, ASortedViewPutsEachRowInItsPlace)
{
    toolbar("FINANCIAL");
    clickHeader("To");
    clickHeader("Amount");
    clickHeader("Amount"); // by Amount falling, then To
    ASSERT_EQ(window->SortOrder(), QStringLiteral("DESC"));
    selectRow("To", "O'Hara Supply");
    const int selected = window->SelectedId();
    const int moved = db_GetResult("SELECT IdTransaction FROM Transactions WHERE CreditDesc = 'Hardware' AND "
                                   "Amount = 30")
                          .toInt();
    catchUp({add("06/09/2024", "Zed", 30), add("06/08/2024", "Able", 30), add("06/07/2024", "Able", 30),
             add("06/06/2024", "Small", 0.0001), add("06/05/2024", "Smaller", 0.00005), [=] {
                 return db_Execute("UPDATE Transactions SET Amount = 1 WHERE IdTransaction = ?", {moved});
             }});
    EXPECT_EQ(window->SelectedId(), selected) << "the grid followed row by row";
    EXPECT_EQ(column("To"),
              QStringList({"Able", "Able", "Zed", "O'Hara Supply", "Hardware", "Small", "Smaller"}));
    const GridState followed = gridState(grid(), statusText());
    EXPECT_EQ(followed, reloaded());
}

TEST_F(MainWindowRowUpdates, ManyRowsReloadOnce)
{
    toolbar("FINANCIAL");
    selectRow("To", "Hardware");
    std::vector<std::function<bool()>> many;
    for (int i = 0; i < 150; ++i)
        many.push_back(add("06/02/2024", "Bulk", i));
    catchUp(many);
    EXPECT_EQ(window->SelectedId(), 0) << "reloaded";
    EXPECT_EQ(statusText(), QStringLiteral("Selected 152 Transaction records"));
    const GridState bulk = gridState(grid(), statusText());
    EXPECT_EQ(bulk, reloaded());
}

TEST_F(MainWindowViews, AHundredThousandTransactionsListAtOnce)
{
    {
        Transaction tx;
        for (int i = 0; i < 100000; ++i)
            db_Execute("INSERT INTO Transactions (IdTransaction, DateEffective, Amount, CreditDesc) VALUES "
                       "(?, ?, ?, ?)",
                       {1000000 + i, "06/05/2024", double(i % 500), QStringLiteral("Payee %1").arg(i % 97)});
        ASSERT_TRUE(tx.commit());
    }
    toolbar("FINANCIAL");
    EXPECT_EQ(grid()->Rows(), 100000 + 2 + 1);
    EXPECT_EQ(statusText(), QStringLiteral("Selected 100002 Transaction records"));
}
} // namespace
