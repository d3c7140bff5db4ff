// Running a report: the report head, the sections in their order with the loop and the detail
// level, the date ranges, the quoting of record data put into SQL, definition errors, and the
// export target that serves one run.
#include "Database.h"
#include "PageUnits.h"
#include "Registry.h"
#include "ReportPlaceholders.h"
#include "ReportRunFixture.h"
#include "ReportRunner.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
const DrawCall* textCall(const Page& page, const QString& text)
{
    for (const DrawCall& call : page.Calls) {
        if (call.Kind == DrawKind::Text && call.Text == text)
            return &call;
    }
    return nullptr;
}

class ReportRunTest : public ReportRunFixture {
protected:
    PrintingControl vp;
    ReportRunner runner{vp};
};
} // namespace

TEST_F(ReportRunTest, ReportHeadHasTitleBoxTitleAndSubtitleAtTheirPlaces)
{
    const int report = addReport(QStringLiteral("head.rpt"),
                                 {"[HEADER]", "Title = Rent Roll", "SubTitle=For %selectedyear% as of %ENDDATE%"},
                                 QStringLiteral("Rent Roll Report"));
    ReportCatalog[report - 1].SelectedYear = QStringLiteral("2024");
    ReportCatalog[report - 1].DateRange = 1;
    runner.RunReport(report);
    ASSERT_EQ(vp.PageCount(), 1);
    const Page& page = vp.Document().Pages[0];

    ASSERT_FALSE(page.Calls.isEmpty());
    const DrawCall& box = page.Calls.first();
    EXPECT_EQ(box.Kind, DrawKind::Rectangle);
    EXPECT_EQ(box.Box, QRectF(1440, 1440, 12240 - 2880, 800));
    EXPECT_EQ(box.Brush, QColor(224, 224, 224));
    EXPECT_FALSE(box.NoFill);

    const DrawCall* title = textCall(page, QStringLiteral("Rent Roll"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Box.topLeft(), QPointF(1540, 1540));
    EXPECT_EQ(title->Font, (PageFont{"Tahoma", 24, true, false, false}));
    EXPECT_EQ(title->Color, QColor(0, 0, 128));

    const DrawCall* subtitle = textCall(page, QStringLiteral("For 2024 as of 03/15/2024"));
    ASSERT_TRUE(subtitle);
    EXPECT_EQ(subtitle->Box.topLeft(), QPointF(1440, 1440 + 900));
    EXPECT_EQ(subtitle->Font, (PageFont{"Arial", 12, false, false, false}));

    // Header and footer decorations: company and date, description and page number.
    for (const char* text : {"Harbor Lane Rentals", "03/15/2024", "Rent Roll Report", "Page 1"})
        EXPECT_TRUE(textCall(page, QLatin1String(text))) << text;
    EXPECT_EQ(vp.DocName(), "Rent Roll Report");
}

TEST_F(ReportRunTest, WithoutTitleOrDecorationsOnlyTheSectionsPrint)
{
    const int report = addReport(QStringLiteral("bare.rpt"), {"ShowTitle=yes", "ShowHeader=false", "ShowFooter=0",
                                                             "SubTitle=never shown", "[TEXT]", "SQLQuery=body"});
    runner.RunReport(report);
    const Page& page = vp.Document().Pages[0];
    EXPECT_EQ(PageTexts(page), QStringList{"body"});
    EXPECT_TRUE(page.Calls.first().Kind == DrawKind::Text || page.Calls.first().Kind == DrawKind::Rectangle);
    // One empty paragraph before the section, from the top margin.
    EXPECT_GT(textCall(page, QStringLiteral("body"))->Box.top(), vp.MarginTop());
}

TEST_F(ReportRunTest, LoopRunsItsSectionsPerRowBetweenTheOthersFilteredByDetailLevel)
{
    ASSERT_TRUE(db_Execute("CREATE TABLE LoopRows (Id INTEGER, Name TEXT)"));
    for (const auto& [id, name] : {std::pair{7, "b"}, {3, "a"}, {9, "c"}})
        ASSERT_TRUE(db_Execute("INSERT INTO LoopRows VALUES (?, ?)", {id, QString::fromLatin1(name)}));
    ASSERT_TRUE(db_Execute("INSERT INTO LoopRows VALUES (NULL, 'none')"));
    const int report = addReport(QStringLiteral("loop.rpt"),
                                 {"[DATA]", "SQLQuery=before", "[LOOP]",
                                  "SQLQuery=SELECT Id FROM LoopRows WHERE Id <> %SELECTEDID% OR Id IS NULL ORDER BY Name",
                                  "[TEXT]", "SQLQuery=inside", "[DATA]", "SQLQuery=summary", "DetailLevel=Summary",
                                  "[TEXT]", "SQLQuery=full", "DetailLevel=FULL", "[ENDLOOP]", "[TEXT]",
                                  "SQLQuery=after"});
    ReportCatalog[report - 1].SelectedId = 9;
    runner.RunReport(report);
    EXPECT_EQ(sections.log.shown, (QStringList{"before:", "inside:3", "full:3", "inside:7", "full:7", "inside:",
                                               "full:", "after:"}));

    sections.log.shown.clear();
    ReportCatalog[report - 1].DetailLevel = 2;
    runner.RunReport(report);
    EXPECT_EQ(sections.log.shown, (QStringList{"before:", "inside:3", "summary:3", "inside:7", "summary:7",
                                               "inside:", "summary:", "after:"}));
    // Every section got the run's values.
    ASSERT_FALSE(sections.log.runValues.isEmpty());
    EXPECT_EQ(sections.log.runValues.last().SelectedId, 9);
}

TEST_F(ReportRunTest, LoopWithoutQueryOrWithAFailingOneRunsWhatItMay)
{
    const int once = addReport(QStringLiteral("once.rpt"), {"[TEXT]", "SQLQuery=a", "[LOOP]", "[TEXT]", "SQLQuery=b",
                                                           "[ENDLOOP]", "[TEXT]", "SQLQuery=c"});
    runner.RunReport(once);
    EXPECT_EQ(sections.log.shown, (QStringList{"a:", "b:", "c:"}));

    sections.log.shown.clear();
    const int failing = addReport(QStringLiteral("failing.rpt"), {"[TEXT]", "SQLQuery=a", "[LOOP]",
                                                                 "SQLQuery=SELECT Nothing FROM Nowhere", "[TEXT]",
                                                                 "SQLQuery=b", "[ENDLOOP]", "[TEXT]", "SQLQuery=c"});
    runner.RunReport(failing);
    EXPECT_EQ(sections.log.shown, (QStringList{"a:", "c:"}));
}

TEST_F(ReportRunTest, DateRangeByTheEntrysRangeThenItsMode)
{
    const QDate today(2024, 3, 15);
    const struct {
        int range, mode;
        QDate start, end;
    } cases[] = {
        {1, 4, {2024, 1, 1}, today},          {2, 1, {2023, 3, 15}, today},
        {3, 2, {2023, 1, 1}, {2023, 12, 31}}, {0, 1, {2024, 1, 1}, today},
        {4, 2, {2023, 3, 15}, today},         {0, 3, {2023, 1, 1}, {2023, 12, 31}},
        {4, 4, {2022, 6, 1}, {2022, 6, 30}},  {9, 7, {2022, 6, 1}, {2022, 6, 30}},
    };
    for (const auto& c : cases) {
        ReportCatalogEntry entry = NewCatalogEntry(QStringLiteral("x.rpt"), ReportKind::Report);
        entry.DateRange = c.range;
        entry.DateMode = c.mode;
        entry.StartDate = QDate(2022, 6, 1);
        entry.EndDate = QDate(2022, 6, 30);
        QDate start, end;
        ReportRunner::DateRangeOf(entry, today, start, end);
        EXPECT_EQ(start, c.start) << c.range << "/" << c.mode;
        EXPECT_EQ(end, c.end) << c.range << "/" << c.mode;
    }
    // The run takes the clock's today.
    const int report = addReport(QStringLiteral("range.rpt"), {"SubTitle=%STARTDATE% - %ENDDATE%"});
    ReportCatalog[report - 1].DateRange = 2;
    runner.RunReport(report);
    EXPECT_TRUE(textCall(vp.Document().Pages[0], QStringLiteral("03/15/2023 - 03/15/2024")));
}

TEST_F(ReportRunTest, RecordDataGoesIntoSqlWithItsQuotesDoubled)
{
    SectionRunValues values;
    values.SelectedId = 42;
    values.SelectedDescription = QStringLiteral("O'Brien, Pat");
    values.ShowYear = QStringLiteral("2024");
    ConfigurationRecord.CompanyName = QStringLiteral("Lee's Lets");
    const QString sql = QStringLiteral("SELECT '%SELECTEDDESCRIPTION%' || '/' || '%LOOPID%' || '/' || '%COMPANYNAME%' "
                                       "|| '/' || (%SELECTEDID% + 1) AS Result");
    const QString expanded = ExpandSectionPlaceholders(sql, values, QStringLiteral("it's"), true);
    EXPECT_EQ(db_GetResult(expanded).toString(), "O'Brien, Pat/it's/Lee's Lets/43");
    // A quote cannot end the literal and add to the statement.
    values.SelectedDescription = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(db_GetResult(ExpandSectionPlaceholders(QStringLiteral("SELECT '%SELECTEDDESCRIPTION%' AS Result"),
                                                     values, QString(), true))
                  .toString(),
              "x' OR '1'='1");
    // Texts outside SQL are put in as they are.
    EXPECT_EQ(ExpandSectionPlaceholders(QStringLiteral("%SELECTEDDESCRIPTION% at %LOOPID%"), values,
                                        QStringLiteral("it's"), false),
              "x' OR '1'='1 at it's");
}

TEST_F(ReportRunTest, LoopQueryTakesTheSelectedRecordsTextQuoted)
{
    ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (?, ?, ?)",
                           {501, QStringLiteral("O'Brien"), QStringLiteral("Pat")}));
    const int report = addReport(QStringLiteral("quoted.rpt"),
                                 {"SubTitle=Tenant %SELECTEDDESCRIPTION%", "[LOOP]",
                                  "SQLQuery=SELECT '%SELECTEDDESCRIPTION%'", "[TEXT]", "SQLQuery=row", "[ENDLOOP]"});
    ReportCatalog[report - 1].SelectKind = 5;
    ReportCatalog[report - 1].SelectedId = 501;
    runner.RunReport(report);
    const QString description = runner.State().SelectedDescription;
    ASSERT_TRUE(description.contains('\'')) << description.toStdString();
    EXPECT_EQ(sections.log.shown, QStringList{"row:" + description});
    EXPECT_TRUE(textCall(vp.Document().Pages[0], "Tenant " + description));
}

TEST_F(ReportRunTest, DefinitionErrorsAreListedInOneMessageAndTheRunGoesOn)
{
    const int report = addReport(QStringLiteral("broken.rpt"), {"[DATA]", "SQLQuery=first", "Paragraph=no", "Nonsense=1",
                                                               "[TEXT]", "SQLQuery=second", "FontSize=big",
                                                               "SQLFields=a", "Scale=1"});
    runner.RunReport(report);
    EXPECT_EQ(sections.log.shown, (QStringList{"first:", "second:"}));
    ASSERT_EQ(prompts.shown.size(), 1u);
    const QString text = prompts.shown.front().text;
    EXPECT_EQ(prompts.shown.front().title, "Report Definition Error");
    for (const char* line : {"broken.rpt, line 3", "broken.rpt, line 7", "broken.rpt, line 8", "broken.rpt, line 9"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("line 4"))) << "an unknown key is ignored";
    EXPECT_EQ(runner.DefinitionErrors().size(), 4);
}

TEST_F(ReportRunTest, MissingDefinitionIsToldAndAnEmptyReportShown)
{
    ReportCatalog.append(NewCatalogEntry(QStringLiteral("gone.rpt"), ReportKind::Report));
    ReportCount = int(ReportCatalog.size());
    runner.RunReport(ReportCount);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown.front().title, "File Open Error");
    ASSERT_EQ(vp.PageCount(), 1);
    EXPECT_TRUE(textCall(vp.Document().Pages[0], QStringLiteral("Moravex Report")));
}

TEST_F(ReportRunTest, OrientationOfTheDefinitionStaysWithTheEntry)
{
    const int report = addReport(QStringLiteral("wide.rpt"), {"Orientation=Landscape"});
    runner.RunReport(report);
    EXPECT_EQ(ReportCatalog[report - 1].Orientation, 1);
    EXPECT_EQ(vp.PageWidth(), 15840);
    ASSERT_TRUE(WriteReportDefinition(ReportsPath + "wide.rpt", {"Title=Again"}));
    runner.RunReport(report);
    EXPECT_EQ(vp.Orientation(), 1);
    EXPECT_EQ(runner.State().Orientation, 2);
}

TEST_F(ReportRunTest, MarginsComeFromTheSettingsAtEveryRun)
{
    RegSetDword(RegKey::Settings, QStringLiteral("rpt\\MarginLeft"), 720);
    RegSetDword(RegKey::Settings, QStringLiteral("rpt\\MarginTop"), 1000);
    const int report = addReport(QStringLiteral("margins.rpt"), {"Title=M"});
    runner.RunReport(report);
    EXPECT_EQ(vp.MarginLeft(), 720);
    EXPECT_EQ(vp.MarginTop(), 1000);
    EXPECT_EQ(vp.MarginRight(), 1440);
    EXPECT_EQ(vp.Document().Pages[0].Calls.first().Box.topLeft(), QPointF(720, 1000));
    RegDeleteKey(RegKey::Settings);
}

TEST_F(ReportRunTest, ExportTargetServesOneRunAndAFailureSaysWhere)
{
    const int report = addReport(QStringLiteral("export.rpt"), {"Title=Exported", "[TEXT]", "SQLQuery=body"});
    const QString path = ReportsPath + "rpt0001.html";
    vp.SetExportTarget(ExportFormat::HTML, path);
    runner.RunReport(report);
    EXPECT_TRUE(vp.ExportWritten());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(vp.ExportFormatCode(), ExportFormat::None);
    ASSERT_TRUE(QFile::remove(path));
    runner.RunReport(report);
    EXPECT_FALSE(QFile::exists(path)) << "a later run leaves the exported file alone";

    const QString nowhere = ReportsPath + "missing/folder/rpt0001.rtf";
    vp.SetExportTarget(ExportFormat::RTF, nowhere);
    runner.RunReport(report);
    EXPECT_FALSE(vp.ExportWritten());
    EXPECT_TRUE(vp.ExportError().contains(ReportsPath + "missing/folder")) << vp.ExportError().toStdString();
}
