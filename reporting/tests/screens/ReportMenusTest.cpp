// The record screens' report and receipt menus filled from a fixture catalogue, the starter's run
// values, and the editor base that carries the menus into every record screen.
#include "Database.h"
#include "RecordEditor.h"
#include "ReportMenus.h"
#include "ReportRunFixture.h"
#include "RunReportFor.h"
#include "frmReportViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

namespace {
class ReportMenusTest : public ReportRunFixture {
protected:
    void TearDown() override
    {
        if (QPointer<frmReportViewer> viewer = ReportViewer())
            viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RecordEditor::SetReportHooks({});
        ReportRunFixture::TearDown();
    }

    // A catalogue entry of the kind and form code; its number.
    int add(const char* description, int kind, int form, const char* file = nullptr)
    {
        ReportCatalogEntry e =
            NewCatalogEntry(file ? QString::fromLatin1(file) : QString::fromLatin1(description) + ".rpt", kind);
        e.Description = QString::fromLatin1(description);
        e.FormCode = form;
        ReportCatalog.append(e);
        ReportCount = int(ReportCatalog.size());
        return ReportCount;
    }

    // A screen with the named items of a record screen's File and Reports menus.
    static QWidget* recordForm(QWidget* form)
    {
        auto* bar = new QMenuBar(form);
        QMenu* file = bar->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Print Record"))->setObjectName(QStringLiteral("mnuPrint"));
        file->addAction(QString())->setObjectName(QStringLiteral("mnuReceiptItem_0"));
        file->addAction(QStringLiteral("C&lose"))->setObjectName(QStringLiteral("mnuClose"));
        QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
        reports->setObjectName(QStringLiteral("mnuReports"));
        reports->addAction(QStringLiteral("View &All Reports"))->setObjectName(QStringLiteral("mnuAllReports"));
        reports->addSeparator()->setObjectName(QStringLiteral("mnuReportSep"));
        reports->addAction(QString())->setObjectName(QStringLiteral("mnuReportItem_0"));
        return form;
    }
    static QWidget* buildingForm(QWidget* form)
    {
        auto* bar = new QMenuBar(form);
        QMenu* file = bar->addMenu(QStringLiteral("&File"));
        file->addAction(QString())->setObjectName(QStringLiteral("mnuPrintBuilding"));
        file->addAction(QString())->setObjectName(QStringLiteral("mnuPrintUnit"));
        QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
        reports->setObjectName(QStringLiteral("mnuReports"));
        reports->addAction(QStringLiteral("View &All Reports"))->setObjectName(QStringLiteral("mnuAllReports"));
        reports->addSeparator()->setObjectName(QStringLiteral("mnuReportSepB"));
        reports->addAction(QString())->setObjectName(QStringLiteral("mnuReportItemB_0"));
        reports->addSeparator()->setObjectName(QStringLiteral("mnuReportSepU"));
        reports->addAction(QString())->setObjectName(QStringLiteral("mnuReportItemU_0"));
        return form;
    }
    static QAction* item(QWidget* form, const QString& name) { return form->findChild<QAction*>(name); }
    // The visible captions of a menu from the item after `after` on, separators as "-".
    static QStringList captions(QWidget* form, const char* menu)
    {
        QStringList shown;
        for (QAction* a : form->findChild<QMenu*>(QLatin1String(menu))->actions()) {
            if (a->isVisible())
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return shown;
    }
};
} // namespace

TEST_F(ReportMenusTest, ReportItemsTheFirstPrintableReportAndTheReceiptsOfOneForm)
{
    add("Other Tenant Print", ReportKind::Printable, 3);
    const int first = add("Tenant Card", ReportKind::Printable, 6);
    add("Second Card", ReportKind::Printable, 6);
    const int ledger = add("Tenant Ledger", ReportKind::Report, 6);
    add("Lease Report", ReportKind::Report, 3);
    const int history = add("Payment History", ReportKind::Report, 6);
    const int receipt = add("Rent Receipt", ReportKind::Receipt, 6, "RentReceipt.rcpt");
    QWidget form;
    recordForm(&form);

    // Built twice: the second build leaves exactly one set of items.
    for (int pass = 0; pass < 2; ++pass) {
        BuildReportMenu(&form, 6);
        BuildReceiptMenu(&form, 6);
    }
    QAction* print = item(&form, "mnuPrint");
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->property("Tag").toInt(), first) << "the first printable report in catalogue order";
    EXPECT_EQ(captions(&form, "mnuReports"), (QStringList{"View &All Reports", "-", "(&1) Tenant Ledger",
                                                          "(&2) Payment History"}));
    EXPECT_EQ(item(&form, "mnuReportItem_1")->property("Tag").toInt(), ledger);
    EXPECT_EQ(item(&form, "mnuReportItem_2")->property("Tag").toInt(), history);
    EXPECT_FALSE(item(&form, "mnuReportItem_3"));
    EXPECT_FALSE(item(&form, "mnuReportItem_0")->isVisible());
    EXPECT_EQ(item(&form, "mnuReceiptItem_1")->text(), "Print Rent Receipt");
    EXPECT_EQ(item(&form, "mnuReceiptItem_1")->property("Tag").toInt(), receipt);
    EXPECT_EQ(ReportMenuTag(item(&form, "mnuReceiptItem_1")), receipt);
    EXPECT_EQ(ReportMenuTag(item(&form, "mnuClose")), 0);

    // A form with nothing in the catalogue: no items, no separator, print off.
    BuildReportMenu(&form, 9);
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(captions(&form, "mnuReports"), QStringList{"View &All Reports"});
}

TEST_F(ReportMenusTest, TenOrMoreReportsNumberOnAndTheFirstDigitIsTheAccelerator)
{
    for (int i = 1; i <= 11; ++i)
        add(qPrintable(QStringLiteral("Report %1").arg(i)), ReportKind::Report, 1);
    QWidget form;
    recordForm(&form);
    BuildReportMenu(&form, 1);
    EXPECT_EQ(item(&form, "mnuReportItem_10")->text(), "(&10) Report 10");
    EXPECT_EQ(item(&form, "mnuReportItem_11")->text(), "(&11) Report 11");
}

TEST_F(ReportMenusTest, BuildingAndUnitItemsNumberOnAndTheLastPrintableReportWins)
{
    add("Building Card", ReportKind::Printable, 2);
    const int lastCard = add("Building Sheet", ReportKind::Printable, 2);
    const int rentRoll = add("Rent Roll", ReportKind::Report, 2);
    add("Depreciation", ReportKind::Report, 2);
    const int unitSheet = add("Unit Sheet", ReportKind::Report, 8);
    QWidget form;
    buildingForm(&form);
    BuildBuildingReportMenus(&form);
    BuildBuildingReportMenus(&form);
    EXPECT_EQ(item(&form, "mnuPrintBuilding")->property("Tag").toInt(), lastCard);
    EXPECT_TRUE(item(&form, "mnuPrintBuilding")->isEnabled());
    EXPECT_FALSE(item(&form, "mnuPrintUnit")->isEnabled());
    EXPECT_EQ(captions(&form, "mnuReports"),
              (QStringList{"View &All Reports", "-", "(&1) [Building] Rent Roll", "(&2) [Building] Depreciation", "-",
                           "(&3) [Selected Unit] Unit Sheet"}));
    EXPECT_EQ(item(&form, "mnuReportItemB_1")->property("Tag").toInt(), rentRoll);
    EXPECT_EQ(item(&form, "mnuReportItemU_3")->property("Tag").toInt(), unitSheet);

    // Building reports only: both separators show.
    ReportCatalog.removeLast();
    ReportCount = int(ReportCatalog.size());
    BuildBuildingReportMenus(&form);
    EXPECT_EQ(captions(&form, "mnuReports"), (QStringList{"View &All Reports", "-", "(&1) [Building] Rent Roll",
                                                          "(&2) [Building] Depreciation", "-"}));
}

TEST_F(ReportMenusTest, TheStarterRunsForTheRecordAtFullDetailOverTheLastYearUnlessTheDefinitionFixesIt)
{
    const int index = addReport(QStringLiteral("tenant.rpt"), {"[DATA]", "SQLQUERY=Ledger"});
    ReportCatalogEntry& entry = ReportCatalog[index - 1];
    entry.DetailLevel = 2;
    entry.SelectedYear = QStringLiteral("2019");
    entry.DateMode = 1;
    RunReportFor(4711, index);
    EXPECT_EQ(entry.SelectedId, 4711);
    EXPECT_EQ(entry.DetailLevel, 1);
    EXPECT_EQ(entry.SelectedYear, "2024");
    EXPECT_EQ(entry.DateMode, 4);
    EXPECT_EQ(entry.StartDate, QDate(2023, 3, 15));
    EXPECT_EQ(entry.EndDate, QDate(2024, 3, 15));
    ASSERT_FALSE(sections.log.runValues.isEmpty());
    EXPECT_EQ(sections.log.runValues.last().SelectedId, 4711);
    EXPECT_EQ(sections.log.runValues.last().StartDate, QDate(2023, 3, 15));

    // A definition that says the previous year runs for the calendar year before.
    entry.DateRange = 3;
    RunReportFor(4711, index);
    EXPECT_EQ(sections.log.runValues.last().StartDate, QDate(2023, 1, 1));
    EXPECT_EQ(sections.log.runValues.last().EndDate, QDate(2023, 12, 31));
    RunReportFor(4711, 0); // names no entry: nothing runs
}

namespace {
class TenantLikeEditor : public RecordEditor {
public:
    explicit TenantLikeEditor(int recordType)
        : RecordEditor({QStringLiteral("frmTenantLike"), recordType, QStringLiteral("Tenant"),
                        QStringLiteral("IdTenant"), QStringLiteral("Tenant")})
    {
        BuildStandardMenus();
        SetBody(new QWidget(this));
    }
};
} // namespace

TEST_F(ReportMenusTest, EveryRecordEditorCarriesItsFormsReportsAndRunsThemForItsRecord)
{
    const int card = addReport(QStringLiteral("card.rpt"), {"[DATA]", "SQLQUERY=Card"}, QStringLiteral("Tenant Card"));
    ReportCatalog[card - 1].Kind = ReportKind::Printable;
    ReportCatalog[card - 1].FormCode = 6;
    const int list = addReport(QStringLiteral("list.rpt"), {"[DATA]", "SQLQUERY=List"}, QStringLiteral("Tenant List"));
    ReportCatalog[list - 1].FormCode = 6;
    const int receipt = addReport(QStringLiteral("r.rcpt"), {"[DATA]", "SQLQUERY=Receipt"}, QStringLiteral("Receipt"));
    ReportCatalog[receipt - 1].Kind = ReportKind::Receipt;
    ReportCatalog[receipt - 1].FormCode = 7;
    int listsOpened = 0;
    InstallRecordReportMenus([&listsOpened] { ++listsOpened; });

    const int tenant = db_NextId();
    ASSERT_TRUE(db_Execute(QStringLiteral("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, 'Baker')"), {tenant}));
    auto* editor = new TenantLikeEditor(5);
    editor->Setup(tenant);
    QAction* print = editor->findChild<QAction*>(QStringLiteral("mnuPrint"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled());
    QAction* item = editor->findChild<QAction*>(QStringLiteral("mnuReportItem_1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "(&1) Tenant List");
    EXPECT_FALSE(editor->findChild<QAction*>(QStringLiteral("mnuReceiptItem_1"))) << "a tenant prints no receipt";
    print->trigger();
    item->trigger();
    EXPECT_EQ(sections.log.shown, (QStringList{"Card:", "List:"}));
    EXPECT_EQ(ReportCatalog[list - 1].SelectedId, tenant);
    editor->findChild<QAction*>(QStringLiteral("mnuAllReports"))->trigger();
    EXPECT_EQ(listsOpened, 1);
    editor->close();

    // A transaction's screen prints its receipts.
    auto* payment = new TenantLikeEditor(10);
    QAction* print2 = payment->findChild<QAction*>(QStringLiteral("mnuReceiptItem_1"));
    ASSERT_TRUE(print2);
    EXPECT_EQ(print2->text(), "Print Receipt");
    payment->close();
}
