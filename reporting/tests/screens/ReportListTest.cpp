// The report list as a user drives it, offscreen: tabs filter the reports, the selectors follow
// what each report asks, choices are stored in the catalogue and come back when the user returns
// to a report or opens the window again, and the Report button runs the chosen report.
#include "Database.h"
#include "RecordTypes.h"
#include "DatePicker.h"
#include "Registry.h"
#include "ReportRunFixture.h"
#include "frmReportViewer.h"
#include "frmReports.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QApplication>
#include <QTest>

namespace {
class ReportListTest : public ReportRunFixture {
protected:
    void SetUp() override
    {
        ReportRunFixture::SetUp();
        ledger = addReport("ledger.rpt", {"[DATA]", "SQLQUERY=Ledger"}, "Tenant Ledger");
        ReportCatalogEntry& l = ReportCatalog[ledger - 1];
        l.Tab = 2;
        l.SelectKind = 5;
        l.SelectYear = true;
        l.SelectDetail = true;
        l.Notes = "One tenant's charges and payments.";
        card = addReport("card.rpt", {"[DATA]", "SQLQUERY=Card"}, "Tenant Card");
        ReportCatalog[card - 1].SelectKind = 5;
        register_ = addReport("register.rpt", {"[DATA]", "SQLQUERY=Register"}, "Transaction Register");
        ReportCatalog[register_ - 1].Tab = 2;
        ReportCatalog[register_ - 1].DateRange = 4;
        const int printable = addReport("print.rpt", {"[DATA]"}, "Printed Only");
        ReportCatalog[printable - 1].Kind = ReportKind::Printable;
        const int receipt = addReport("r.rcpt", {"[DATA]"}, "Receipt");
        ReportCatalog[receipt - 1].Kind = ReportKind::Receipt;
        for (const char* name : {"Baker", "Cole"}) {
            const int id = db_NextId();
            ASSERT_TRUE(db_Execute(QStringLiteral("INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (?, ?, 'A')"),
                                   {id, QString::fromLatin1(name)}));
            tenants << id;
        }
        list = OpenReportList();
    }
    void TearDown() override
    {
        if (list)
            list->close();
        if (QPointer<frmReportViewer> viewer = ReportViewer())
            viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegDeleteKey(RegKey::FormPosition);
        RegDeleteKey(RegKey::FormState);
        ReportRunFixture::TearDown();
    }

    template <typename T>
    T* control(const QString& name) const
    {
        T* found = list->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QStringList listed() const
    {
        QStringList texts;
        auto* lvw = control<QListWidget>("lvw");
        for (int i = 0; i < lvw->count(); ++i)
            texts << lvw->item(i)->text();
        return texts;
    }
    void clickReport(const QString& text)
    {
        auto* lvw = control<QListWidget>("lvw");
        const QList<QListWidgetItem*> found = lvw->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = lvw->visualItemRect(found[0]);
        QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void click(const QString& name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    // Every control at least its least readable size: date pickers at their full height, buttons,
    // lists and the notes whole.
    void expectEveryControlWhole() const
    {
        for (QWidget* child : list->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(list) || child->objectName().isEmpty() || child->objectName().startsWith("qt_"))
                continue;
            const QSize least = child->minimumSizeHint();
            if (!least.isValid())
                continue;
            EXPECT_GE(child->height(), least.height()) << child->objectName().toStdString();
            EXPECT_GE(child->width(), least.width()) << child->objectName().toStdString();
        }
        const auto* notes = list->findChild<QLabel*>(QStringLiteral("lblNotes"));
        ASSERT_TRUE(notes);
        if (notes->hasHeightForWidth()) {
            EXPECT_GE(notes->height(), notes->heightForWidth(notes->width()));
        }
    }

    int ledger = 0, card = 0, register_ = 0;
    QList<int> tenants;
    QPointer<frmReports> list;
};
} // namespace

TEST_F(ReportListTest, ListsReportsByTabAndShowsTheSelectorsEachAsks)
{
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(list->windowTitle(), "Moravex - Hollimar Reports");
    auto* tabs = control<QTabBar>("tab1");
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), "All Reports");
    EXPECT_EQ(tabs->tabText(3), "Item Detail");
    EXPECT_EQ(listed(), (QStringList{"Tenant Ledger", "Tenant Card", "Transaction Register"}))
        << "receipts and printed-only reports are not listed";
    EXPECT_EQ(list->CurrentReport(), ledger);
    EXPECT_TRUE(control<QGroupBox>("fraDb")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>("fraYear")->isEnabled());
    EXPECT_TRUE(control<QGroupBox>("fraDetail")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>("fraDate")->isEnabled());
    EXPECT_EQ(control<QLabel>("lblNotes")->text(), "One tenant's charges and payments.");
    auto* years = control<QComboBox>("cboYear");
    ASSERT_EQ(years->count(), 11);
    EXPECT_EQ(years->itemText(0), "2024");
    EXPECT_EQ(years->itemText(10), "2014");
    EXPECT_EQ(control<QComboBox>("cboDbItem")->count(), 2);
    const QImage shot = list->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    shot.save(QStringLiteral("/tmp/frmReports.png"));

    // A custom range with no stored dates shows the last year up to today; "Custom" frees the pickers.
    clickReport("Transaction Register");
    EXPECT_TRUE(control<QGroupBox>("fraDate")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>("fraDb")->isEnabled());
    EXPECT_EQ(control<DatePicker>("dpStart")->CurrentDate(), QDate(2023, 3, 15));
    EXPECT_EQ(control<DatePicker>("dpEnd")->CurrentDate(), QDate(2024, 3, 15));
    EXPECT_TRUE(control<DatePicker>("dpStart")->isEnabled()) << "DateMode 4 is Custom";
    click("optDateRange_2");
    EXPECT_FALSE(control<DatePicker>("dpStart")->isEnabled());
    EXPECT_EQ(ReportCatalog[register_ - 1].DateMode, 2);

    // The Financial tab lists two; Summary none, which disables every selector and keeps the report.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(listed(), (QStringList{"Tenant Ledger", "Transaction Register"}));
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(control<QGroupBox>("fraDb")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>("fraDate")->isEnabled());
    EXPECT_EQ(list->CurrentReport(), ledger);
    tabs->setCurrentIndex(3);
    EXPECT_TRUE(listed().isEmpty()) << "a report of tab 0 is only on All Reports";

}

TEST_F(ReportListTest, ChoicesAreStoredRunAndRestoredWhenTheUserComesBack)
{
    auto* items = control<QComboBox>("cboDbItem");
    auto* years = control<QComboBox>("cboYear");
    items->setCurrentIndex(items->findData(tenants[1]));
    years->setCurrentIndex(years->findText("2022"));
    click("optDetail_1");
    EXPECT_EQ(ReportCatalog[ledger - 1].DetailLevel, 2) << "the detail option counts at once";

    // Another report of the same record type keeps the chosen record; coming back shows the choices.
    clickReport("Tenant Card");
    EXPECT_EQ(ReportCatalog[ledger - 1].SelectedId, tenants[1]);
    EXPECT_EQ(ReportCatalog[ledger - 1].SelectedYear, "2022");
    EXPECT_EQ(items->currentData().toInt(), tenants[1]);
    EXPECT_EQ(ReportCatalog[card - 1].SelectedYear, "2022") << "a report without a year still stores one";
    clickReport("Tenant Ledger");
    EXPECT_EQ(years->currentText(), "2022");
    EXPECT_TRUE(control<QRadioButton>("optDetail_1")->isChecked());

    click("cmdAction_1"); // Report
    ASSERT_FALSE(sections.log.runValues.isEmpty());
    EXPECT_EQ(sections.log.shown.last(), "Ledger:");
    EXPECT_EQ(sections.log.runValues.last().SelectedId, tenants[1]);
    EXPECT_EQ(sections.log.runValues.last().ShowYear, "2022");
    EXPECT_TRUE(list->isVisible()) << "the list stays open";

    // Closed and opened again: the first report with its stored choices.
    click("cmdAction_2"); // Close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list);
    list = OpenReportList();
    EXPECT_EQ(list->CurrentReport(), ledger);
    EXPECT_EQ(control<QComboBox>("cboDbItem")->currentData().toInt(), tenants[1]);
    EXPECT_EQ(control<QComboBox>("cboYear")->currentText(), "2022");
    EXPECT_TRUE(control<QRadioButton>("optDetail_1")->isChecked());
    // Setup on the open window lists each year once and starts at the first report again.
    clickReport("Tenant Card");
    list->Setup();
    EXPECT_EQ(control<QComboBox>("cboYear")->count(), 11);
    EXPECT_EQ(list->CurrentReport(), ledger);
}

TEST_F(ReportListTest, WithNoReportTheReportButtonIsDisabled)
{
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportCatalog.resize(1);
    ReportCount = 1;
    list = OpenReportList();
    EXPECT_EQ(list->CurrentReport(), 0);
    EXPECT_FALSE(control<QPushButton>("cmdAction_1")->isEnabled()) << "else it would run the scratch entry";
    EXPECT_FALSE(control<QGroupBox>("fraYear")->isEnabled());
}

TEST_F(ReportListTest, TheViewersReportListButtonOpensTheOneList)
{
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmReportViewer::SetReportListOpener([] { OpenReportList(); });
    frmReportViewer* viewer = ReportViewer();
    viewer->RunReport(ledger);
    auto* button = viewer->findChild<QAbstractButton*>(QStringLiteral("cmdAction_3"));
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QList<frmReports*> open;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<frmReports*>(window); shown && shown->isVisible())
            open << shown;
    }
    ASSERT_EQ(open.size(), 1);
    list = open[0];
    EXPECT_EQ(list->CurrentReport(), ledger);
    frmReportViewer::SetReportListOpener({});
}

TEST_F(ReportListTest, OpensAtASizeThatShowsEveryControlWhole)
{
    ASSERT_TRUE(list);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    // Opened at the size its controls ask for, not squeezed to its least size.
    const QSize wanted = list->sizeHint().boundedTo(list->screen()->availableGeometry().size());
    EXPECT_GE(list->width(), wanted.width());
    EXPECT_GE(list->height(), wanted.height());
    expectEveryControlWhole();
}

TEST_F(ReportListTest, GrowsToShowTheLongNotesOfTheReportChosen)
{
    ReportCatalog[register_ - 1].Notes =
        "Every transaction between the start and the end date, in date order, with its category and both "
        "parties; income shows as a positive amount, an expense in parentheses, and a transfer between two "
        "of your own accounts once, under the account it left.";
    ASSERT_TRUE(list);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const QSize opened = list->size();
    clickReport("Transaction Register");
    QCoreApplication::processEvents();
    EXPECT_GT(list->height(), opened.height());
    expectEveryControlWhole();
    // Back to a report with short notes, the window keeps the size it has.
    const QSize grown = list->size();
    clickReport("Tenant Ledger");
    QCoreApplication::processEvents();
    EXPECT_EQ(list->size(), grown);
}

TEST_F(ReportListTest, ALoanWithoutAnAccountNumberIsShownByItsDescriptionInBothSelectors)
{
    ASSERT_TRUE(db_Execute("INSERT INTO Mortgage (IdMortgage, AccountNumber, Description) VALUES "
                           "(801, 'LN-7', 'First mortgage'), (802, NULL, 'Bridge loan'), (803, '', 'Annex loan')"));
    ReportCatalog[card - 1].SelectKind = dbType::Mortgage;
    ReportCatalog[card - 1].SelectedId = 802;
    clickReport("Tenant Card");
    const auto entries = [](const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    const QStringList expected{"Annex loan", "Bridge loan", "LN-7"};
    auto* items = control<QComboBox>("cboDbItem");
    EXPECT_EQ(entries(items), expected);
    EXPECT_EQ(items->currentData().toInt(), 802);

    click("cmdAction_1"); // Report
    frmReportViewer* viewer = ReportViewer();
    auto* selector = viewer->findChild<QComboBox*>(QStringLiteral("cboSelectedID"));
    ASSERT_TRUE(selector);
    EXPECT_EQ(entries(selector), expected);
    EXPECT_EQ(selector->currentText(), "Bridge loan");
}
