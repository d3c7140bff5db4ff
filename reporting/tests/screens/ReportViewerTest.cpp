// The report viewer window as a user drives it, offscreen: a report runs and pages, a selector
// runs it again, printing goes to a PDF file through the printer, the exports suggest their names
// and report where the file went, and closing keeps the settings.
#include "Preferences.h"
#include "Registry.h"
#include "ReportPreview.h"
#include "ReportPrinting.h"
#include "ReportRunFixture.h"
#include "frmReportViewer.h"

#include "DatePicker.h"
#include "Database.h"
#include "Twips.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QRandomGenerator>
#include <QToolButton>

namespace {
// Settings under test keys of their own, removed afterwards.
class ReportViewerTest : public ReportRunFixture {
protected:
    void SetUp() override
    {
        ReportRunFixture::SetUp();
        ResetPreferences();
        report = addReport(QStringLiteral("rentroll.rpt"),
                           {"[GENERAL]", "[HEADER]", "Title=Rent Roll", "SubTitle=From %STARTDATE% to %ENDDATE%",
                            "[TEXT]", "SQLQuery=Tenant", "Paragraph=150", "TableFormat=1872|5616|>1872",
                            "TableHeader=Date|Tenant|Amount", "Table=03/01/2024|Ada Brook|1,250.00;03/02/2024|Bo Chen|(20.00)"},
                           QStringLiteral("Rent Roll Report"));
        ReportCatalog[report - 1].DateRange = 4;
        ReportCatalog[report - 1].StartDate = QDate(2024, 1, 1);
        ReportCatalog[report - 1].EndDate = QDate(2024, 1, 31);
        viewer = ReportViewer();
    }

    void TearDown() override
    {
        if (viewer)
            viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegDeleteKey(RegKey::Settings);
        RegDeleteKey(QStringLiteral("SOFTWARE\\Moravex\\Global\\Settingsrpt"));
        RegDeleteKey(RegKey::FormPosition);
        RegDeleteKey(RegKey::FormState);
        ReportRunFixture::TearDown();
    }

    template <typename T>
    T* control(const char* name) const
    {
        T* found = viewer->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    void clickButton(int index) { QTest::mouseClick(control<QToolButton>(qPrintable(QStringLiteral("cmdAction_%1").arg(index))), Qt::LeftButton); }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static int pdfPageCount(const QByteArray& pdf) { return pdf.count("/Type /Page\n") + pdf.count("/Type /Page "); }

    // The whole report prints to `whole` through the print dialog `print` (`pages` pages), then
    // the current page to `page` (one page), and neither print brings up a message.
    void expectReportAndPagePrint(const QString& whole, const QString& page, int pages,
                                  const std::function<bool(QPrinter&, QWidget*)>& print)
    {
        QFile::remove(whole);
        SetReportPrintDialogs({print, {}});
        prompts.clear();
        clickButton(4);
        EXPECT_TRUE(prompts.requests.empty()) << prompts.texts().join('\n').toStdString();
        EXPECT_EQ(pdfPageCount(fileBytes(whole)), pages);
        QFile::remove(page);
        dialogs.answers = {page};
        control<QAction>("mnuPrintPage")->trigger();
        EXPECT_EQ(pdfPageCount(fileBytes(page)), 1);
        EXPECT_TRUE(prompts.requests.empty()) << prompts.texts().join('\n').toStdString();
    }

    int report = 0;
    QPointer<frmReportViewer> viewer;
    DialogScript dialogs;
};
} // namespace

TEST_F(ReportViewerTest, RunsAReportPagesForwardAndBackAndRunsAgainOnADateChange)
{
    viewer->RunReport(report);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Moravex Report Viewer - Rent Roll Report");
    ReportPreview* vp = viewer->Preview();
    ASSERT_GE(vp->PageCount(), 2);
    EXPECT_EQ(vp->CurrentPage(), 1);
    QTest::mouseClick(control<QToolButton>("cmdNextPage"), Qt::LeftButton);
    EXPECT_EQ(vp->CurrentPage(), 2);
    EXPECT_EQ(control<QSpinBox>("txtPage")->value(), 2);
    QTest::mouseClick(control<QToolButton>("cmdPreviousPage"), Qt::LeftButton);
    EXPECT_EQ(vp->CurrentPage(), 1);
    QTest::mouseClick(control<QToolButton>("cmdLastPage"), Qt::LeftButton);
    EXPECT_EQ(vp->CurrentPage(), vp->PageCount());
    EXPECT_FALSE(control<QToolButton>("cmdNextPage")->isEnabled());

    // The date pickers show the range; a changed start date runs the report again with it.
    DatePicker* start = control<DatePicker>("dpStartDate");
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(control<DatePicker>("dpEndDate")->isVisible());
    EXPECT_FALSE(control<QComboBox>("cboSelectedID")->isVisible()) << "the report selects no record";
    EXPECT_TRUE(control<QToolButton>("cmdAction_3")->isVisible()) << "a report offers the report list";
    EXPECT_EQ(start->CurrentDate(), QDate(2024, 1, 1));
    const int shownBefore = int(sections.log.shown.size());
    start->SetCurrentDate(QDate(2023, 12, 1));
    EXPECT_EQ(int(sections.log.shown.size()), shownBefore + 1);
    EXPECT_EQ(ReportCatalog[report - 1].DateMode, 4);
    EXPECT_EQ(ReportCatalog[report - 1].StartDate, QDate(2023, 12, 1));
    EXPECT_EQ(sections.log.runValues.last().StartDate, QDate(2023, 12, 1));
    EXPECT_EQ(vp->CurrentPage(), 1);
    EXPECT_TRUE(PageTexts(vp->Document().Pages[0]).contains("From 12/01/2023 to 01/31/2024"));

    const QImage shot = viewer->grab().toImage();
    shot.save(QStringLiteral("/tmp/i22_report_viewer.png"));
    EXPECT_FALSE(shot.isNull());
}

TEST_F(ReportViewerTest, RecordSelectorRunsTheReportForThePickedRecord)
{
    for (const auto& [id, name] : {std::pair{601, "Avery"}, {602, "Blake"}})
        ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (?, ?, 'Sam')",
                               {id, QString::fromLatin1(name)}));
    ReportCatalog[report - 1].SelectKind = 5;
    ReportCatalog[report - 1].SelectedId = 601;
    ReportCatalog[report - 1].DateRange = 0;
    viewer->resize(1200, 600);
    viewer->RunReport(report);
    QComboBox* combo = control<QComboBox>("cboSelectedID");
    ASSERT_TRUE(combo->isVisible());
    EXPECT_FALSE(control<DatePicker>("dpStartDate")->isVisible());
    ASSERT_GE(combo->count(), 2);
    EXPECT_EQ(combo->currentData().toInt(), 601);
    const int blake = combo->findData(602);
    ASSERT_GE(blake, 0);
    combo->setCurrentIndex(blake);
    emit combo->activated(blake);
    EXPECT_EQ(ReportCatalog[report - 1].SelectedId, 602);
    EXPECT_EQ(sections.log.runValues.last().SelectedId, 602);
    EXPECT_TRUE(viewer->Runner().State().SelectedDescription.contains("Blake"));
    viewer->grab().save(QStringLiteral("/tmp/i22_report_viewer_selector.png"));
}

TEST_F(ReportViewerTest, ScratchReportShowsNoReportListButtonAndANarrowSelector)
{
    ASSERT_TRUE(WriteScratchReport(QStringLiteral("Moravex Data View"), QString(), QStringLiteral("SELECT 1")));
    ReportCatalog[0].SelectKind = 5;
    viewer->resize(400, 400);
    viewer->RunReport(1);
    EXPECT_FALSE(control<QToolButton>("cmdAction_3")->isVisible());
    EXPECT_EQ(control<QComboBox>("cboSelectedID")->width(), TwipsToPixelsX(1395, viewer));
}

TEST_F(ReportViewerTest, PrintGoesThroughThePrintDialogToTheChosenPrinter)
{
    viewer->RunReport(report);
    const QString pdf = ReportsPath + "printed.pdf";
    int asked = 0;
    const ReportPrintDialogs previous = SetReportPrintDialogs({[&](QPrinter& printer, QWidget*) {
                                                                   ++asked;
                                                                   printer.setOutputFormat(QPrinter::PdfFormat);
                                                                   printer.setOutputFileName(pdf);
                                                                   return true;
                                                               },
                                                               {}});
    clickButton(4);
    EXPECT_EQ(asked, 1);
    const QByteArray all = fileBytes(pdf);
    ASSERT_TRUE(all.startsWith("%PDF"));
    EXPECT_EQ(all.count("/Type /Page\n") + all.count("/Type /Page "), viewer->Preview()->PageCount());

    // The current page alone, without the print dialog; printed to a file it asks the file's
    // name first, so the last file printed is not replaced unasked.
    viewer->Preview()->SetCurrentPage(2);
    const QString page = ReportsPath + "page.pdf";
    dialogs.answers = {page};
    control<QAction>("mnuPrintPage")->trigger();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(dialogs.files.size(), 1);
    EXPECT_EQ(dialogs.files[0].startPath, pdf);
    const QByteArray one = fileBytes(page);
    ASSERT_TRUE(one.startsWith("%PDF"));
    EXPECT_EQ(one.count("/Type /Page\n") + one.count("/Type /Page "), 1);
    EXPECT_EQ(fileBytes(pdf), all);
    // Cancelled: no page is printed anywhere.
    QFile::remove(page);
    dialogs.answers = {std::nullopt};
    control<QAction>("mnuPrintPage")->trigger();
    EXPECT_FALSE(QFile::exists(page));
    EXPECT_EQ(fileBytes(pdf), all);

    // A cancelled dialog prints nothing.
    QFile::remove(pdf);
    SetReportPrintDialogs({[](QPrinter&, QWidget*) { return false; }, {}});
    control<QAction>("mnuPrint")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    SetReportPrintDialogs(previous);
}

TEST_F(ReportViewerTest, APrintAfterAFailedPrintWritesItsFileAndEachFailureSaysWhatFailed)
{
    viewer->RunReport(report);
    const int pages = viewer->Preview()->PageCount();
    const auto printTo = [](const QString& path) {
        return [path](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        };
    };
    const QString missingFolder = ReportsPath + "no such folder/";
    const QString good = ReportsPath + "after.pdf";
    struct FailedPrint {
        const char* road;
        std::function<void()> fail; // one print that cannot begin
        QStringList named;          // what its message says
    };
    const std::vector<FailedPrint> failures = {
        {"the current page with no printer set up",
         [&] {
             if (!QPrinterInfo::availablePrinterNames().isEmpty())
                 return;
             control<QAction>("mnuPrintPage")->trigger();
         },
         QPrinterInfo::availablePrinterNames().isEmpty() ? QStringList{"page could not be printed", "no printer is set up"}
                                                         : QStringList()},
        {"the report to a file in a missing folder",
         [&] {
             SetReportPrintDialogs({printTo(missingFolder + "rent.pdf"), {}});
             clickButton(4);
         },
         {"report could not be written to the file " + missingFolder + "rent.pdf", "does not exist"}},
        {"the current page to a file in a missing folder",
         [&] {
             dialogs.answers = {missingFolder + "page.pdf"};
             control<QAction>("mnuPrintPage")->trigger();
         },
         {"page could not be written to the file " + missingFolder + "page.pdf"}},
    };
    const ReportPrintDialogs previous = SetReportPrintDialogs({});
    for (const FailedPrint& failure : failures) {
        SCOPED_TRACE(failure.road);
        prompts.clear();
        failure.fail();
        if (!failure.named.isEmpty()) {
            ASSERT_EQ(prompts.requests.size(), 1);
            EXPECT_EQ(prompts.requests[0].title, "Print");
            for (const QString& part : failure.named)
                EXPECT_TRUE(prompts.requests[0].text.contains(part)) << prompts.requests[0].text.toStdString();
        }
        // The whole report, then the current page, are printed to their files after it.
        expectReportAndPagePrint(good, ReportsPath + "after-page.pdf", pages, printTo(good));
    }
    SetReportPrintDialogs(previous);
}

TEST_F(ReportViewerTest, TheFirstOpenShowsThePageAcrossTheWholeWidth)
{
    viewer->resize(1000, 700);
    viewer->RunReport(report);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QCoreApplication::processEvents();
    const auto* scroll = control<QScrollArea>("scrPage");
    ASSERT_TRUE(scroll && scroll->widget());
    // "Page Width": the page with its grey edge fills the scroll area's width, at the page's shape.
    EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_GT(scroll->widget()->width(), 800);
    EXPECT_NEAR(double(scroll->widget()->height() - 24) / (scroll->widget()->width() - 24), 15840.0 / 12240, 0.02);
}

TEST_F(ReportViewerTest, OpensWholeOnTheScreenWhenNoPlaceIsStored)
{
    viewer->RunReport(report);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    const QRect area = viewer->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(viewer->frameGeometry())) << area.width() << "x" << area.height();
    EXPECT_GT(viewer->height(), area.height() / 2);
}

TEST_F(ReportViewerTest, AReportStartedWhileMinimisedBringsTheViewerBackWithItsToolBar)
{
    ASSERT_TRUE(WriteScratchReport(QStringLiteral("Moravex Data View"), QString(), QStringLiteral("SELECT 1")));
    viewer->RunReport(1);
    EXPECT_FALSE(control<QToolButton>("cmdAction_3")->isVisible());
    viewer->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(viewer->isMinimized());
    viewer->RunReport(report);
    EXPECT_FALSE(viewer->isMinimized());
    EXPECT_TRUE(viewer->isVisible());
    // The report's own buttons and selectors, not the scratch report's.
    EXPECT_TRUE(control<QToolButton>("cmdAction_3")->isVisible());
    EXPECT_TRUE(control<DatePicker>("dpStartDate")->isVisible());
}

TEST_F(ReportViewerTest, PageSetupRunsAgainAndKeepsTheChosenOrientationAndMargins)
{
    viewer->RunReport(report);
    const int runs = int(sections.log.shown.size());
    const ReportPrintDialogs previous = SetReportPrintDialogs({{}, [](QPrinter& printer, QWidget*) {
                                                                   printer.setPageOrientation(QPageLayout::Landscape);
                                                                   printer.setPageMargins(QMarginsF(0.5, 1, 0.5, 1), QPageLayout::Inch);
                                                                   return true;
                                                               }});
    control<QAction>("mnuPageSetup")->trigger();
    EXPECT_EQ(int(sections.log.shown.size()), runs + 1);
    EXPECT_EQ(ReportCatalog[report - 1].Orientation, 1);
    EXPECT_EQ(viewer->Control().PageWidth(), 15840);
    EXPECT_NEAR(viewer->Control().MarginLeft(), 720, 1);

    // Cancelled: laid out again with the settings unchanged.
    SetReportPrintDialogs({{}, [](QPrinter&, QWidget*) { return false; }});
    control<QAction>("mnuPageSetup")->trigger();
    EXPECT_EQ(int(sections.log.shown.size()), runs + 2);
    EXPECT_EQ(viewer->Control().Orientation(), 1);
    SetReportPrintDialogs(previous);
}

TEST_F(ReportViewerTest, ExportsSuggestNumberedNamesAndSayWhereTheFileWent)
{
    viewer->RunReport(report);
    control<QAction>("mnuOpenExport")->setChecked(false);
    const QString first = AppPath + "rpt0001.html";
    dialogs.answers = {first};
    clickButton(0);
    ASSERT_EQ(dialogs.files.size(), 1);
    EXPECT_EQ(dialogs.files[0].title, "Saving HTML Report File");
    EXPECT_TRUE(dialogs.files[0].startPath.endsWith("rpt0001.html")) << dialogs.files[0].startPath.toStdString();
    ASSERT_TRUE(QFile::exists(first));
    EXPECT_TRUE(QString::fromUtf8(fileBytes(first)).contains(">Ada Brook</td>"));
    ASSERT_FALSE(prompts.requests.empty());
    EXPECT_EQ(prompts.requests.back().title, "Success");
    EXPECT_EQ(prompts.requests.back().text, "HTML document saved to " + first);

    // The next one suggests rpt0002 in the folder of the last export.
    dialogs.answers = {AppPath + "rpt0002.html"};
    control<QAction>("mnuExportHTML")->trigger();
    EXPECT_TRUE(dialogs.files[1].startPath.endsWith("rpt0002.html"));

    // RTF into another folder: written there, named in the message, suggested next time.
    const QString other = ReportsPath + "rtf/";
    ASSERT_TRUE(QDir().mkpath(other));
    dialogs.answers = {other + "rent.rtf"};
    clickButton(2);
    EXPECT_TRUE(fileBytes(other + "rent.rtf").startsWith("{\\rtf1"));
    EXPECT_EQ(prompts.requests.back().text, "RTF document saved to " + other + "rent.rtf");
    dialogs.answers = {std::nullopt};
    clickButton(1);
    EXPECT_EQ(dialogs.files.back().title, "Saving PDF Report File");
    EXPECT_TRUE(dialogs.files.back().startPath.startsWith(other + "rpt0001.pdf"));

    // PDF with its document information, of the document the preview shows.
    const QString pdf = other + "rent.pdf";
    dialogs.answers = {pdf};
    clickButton(1);
    const QByteArray bytes = fileBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Author <FEFF"));
    EXPECT_EQ(prompts.requests.back().text, "PDF document saved to " + pdf);
    QFile("/tmp/i22_rentroll.pdf").remove();
    QFile::copy(pdf, "/tmp/i22_rentroll.pdf");
}

TEST_F(ReportViewerTest, ExportThatCannotBeWrittenSaysSoAndNamesThePath)
{
    viewer->RunReport(report);
    control<QAction>("mnuOpenExport")->setChecked(false);
    const QString nowhere = AppPath + "missing/rpt0001.pdf";
    dialogs.answers = {nowhere};
    clickButton(1);
    ASSERT_FALSE(prompts.requests.empty());
    EXPECT_EQ(prompts.requests.back().title, "Export Failed");
    EXPECT_TRUE(prompts.requests.back().text.contains(nowhere));
    dialogs.answers = {AppPath + "missing/rpt0001.rtf"};
    clickButton(2);
    EXPECT_EQ(prompts.requests.back().title, "Export Failed");
    EXPECT_EQ(RegGetString(QStringLiteral("SOFTWARE\\Moravex\\Global\\Settingsrpt"), "LastSaveDir", "none"), "none");
}

TEST_F(ReportViewerTest, TogglesLayTheWindowOutAndClosingKeepsTheSettings)
{
    viewer->RunReport(report);
    QWidget* toolbar = control<QWidget>("picTlb");
    EXPECT_TRUE(toolbar->isVisible());
    control<QAction>("mnuViewToolbar")->trigger();
    EXPECT_FALSE(ViewToolbar);
    EXPECT_FALSE(toolbar->isVisible());
    control<QAction>("mnuViewNavbar")->trigger();
    EXPECT_FALSE(ViewNavbar);
    EXPECT_FALSE(viewer->Preview()->NavBarVisible());
    control<QAction>("mnuOpenExport")->trigger();
    viewer->Control().SetMarginLeft(900);
    control<QAction>("mnuExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viewer);
    EXPECT_FALSE(RegGetBool(RegKey::Settings, "rpt\\OpenExport", true));
    EXPECT_EQ(RegGetDword(RegKey::Settings, "rpt\\MarginLeft", 0), 900);
    EXPECT_EQ(RegGetDword(RegKey::Settings, "rpt\\MarginTop", 0), 1440);
    EXPECT_FALSE(RegGetString(RegKey::FormPosition, "frmReportViewer", QString()).isEmpty());

    // The next run opens a new window with them.
    viewer = ReportViewer();
    viewer->RunReport(report);
    EXPECT_FALSE(control<QAction>("mnuOpenExport")->isChecked());
    EXPECT_EQ(viewer->Control().MarginLeft(), 900);
}

TEST(NextFreeFileNameTest, FirstFreeNumberWithFourDigitsAndTenThousandWhenAllAreTaken)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("rpt"));
    EXPECT_EQ(NextFreeFileName(base, "html"), base + "0001.html");
    for (int n = 1; n <= 9999; ++n)
        QFile(base + QStringLiteral("%1.rtf").arg(n, 4, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    EXPECT_EQ(NextFreeFileName(base, "rtf"), base + "10000.rtf");
    QFile::remove(base + "0042.rtf");
    EXPECT_EQ(NextFreeFileName(base, "rtf"), base + "0042.rtf");
    EXPECT_EQ(NextFreeFileName(base, "html"), base + "0001.html");
}

TEST_F(ReportViewerTest, AfterAnySequenceOfFailedCancelledAndGoodPrintsAPrintWritesItsFileWithTheChoicesLastMade)
{
    // Random roads (fixed seeds): prints that cannot begin (a missing folder, a folder as the file),
    // cancelled print and file dialogs, page setups accepted and cancelled, a page range printed
    // with copies. After each, a whole print and a current page are written to their files without
    // a word, and the print dialog starts from the copies chosen last.
    viewer->RunReport(report);
    const int pages = viewer->Preview()->PageCount();
    ASSERT_GT(pages, 1);
    const auto printTo = [](const QString& path, int copies = 0, int onlyPage = 0) {
        return ReportPrintDialogs{[=](QPrinter& printer, QWidget*) {
                                      printer.setOutputFormat(QPrinter::PdfFormat);
                                      printer.setOutputFileName(path);
                                      if (copies > 0)
                                          printer.setCopyCount(copies);
                                      if (onlyPage > 0) {
                                          printer.setPrintRange(QPrinter::PageRange);
                                          printer.setFromTo(onlyPage, onlyPage);
                                      }
                                      return true;
                                  },
                                  {}};
    };
    const QString missing = ReportsPath + "no such folder/x.pdf";
    const QString folder = ReportsPath + "a folder.pdf";
    ASSERT_TRUE(QDir(ReportsPath).mkpath(QStringLiteral("a folder.pdf")));
    const QString good = ReportsPath + "good.pdf";
    const QString page = ReportsPath + "page.pdf";
    const ReportPrintDialogs previous = SetReportPrintDialogs({});
    int copies = 1;
    for (quint32 seed = 1; seed <= 6; ++seed) {
        QRandomGenerator random(seed);
        for (int step = 0; step < 12; ++step) {
            const int road = random.bounded(8);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step << " road " << road);
            prompts.clear();
            size_t failures = 1;
            switch (road) {
            case 0:
                SetReportPrintDialogs(printTo(missing));
                clickButton(4);
                break;
            case 1:
                SetReportPrintDialogs(printTo(folder));
                clickButton(4);
                break;
            case 2:
                dialogs.answers = {missing};
                control<QAction>("mnuPrintPage")->trigger();
                break;
            case 3:
                failures = 0;
                SetReportPrintDialogs({[](QPrinter&, QWidget*) { return false; }, {}});
                clickButton(4);
                break;
            case 4:
                failures = 0;
                dialogs.answers = {std::nullopt};
                control<QAction>("mnuPrintPage")->trigger();
                break;
            case 5:
                failures = 0;
                SetReportPrintDialogs({{}, [](QPrinter& printer, QWidget*) {
                                           printer.setPageMargins(QMarginsF(0.5, 0.6, 0.5, 0.6), QPageLayout::Inch);
                                           return true;
                                       }});
                control<QAction>("mnuPageSetup")->trigger();
                break;
            case 6:
                failures = 0;
                SetReportPrintDialogs({{}, [](QPrinter&, QWidget*) { return false; }});
                control<QAction>("mnuPageSetup")->trigger();
                break;
            default: {
                failures = 0;
                copies = random.bounded(1, 4);
                const int only = random.bounded(1, pages + 1);
                QFile::remove(good);
                SetReportPrintDialogs(printTo(good, copies, only));
                clickButton(4);
                EXPECT_EQ(pdfPageCount(fileBytes(good)), 1);
            }
            }
            EXPECT_EQ(prompts.requests.size(), failures) << prompts.texts().join('\n').toStdString();

            int offered = 0;
            expectReportAndPagePrint(good, page, pages, [&](QPrinter& printer, QWidget* owner) {
                offered = printer.copyCount();
                return printTo(good).print(printer, owner);
            });
            EXPECT_EQ(offered, copies);
        }
    }
    SetReportPrintDialogs(previous);
}
