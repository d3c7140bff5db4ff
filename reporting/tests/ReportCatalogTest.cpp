#include "ReportCatalog.h"
#include "ReportsFolder.h"

#include <unistd.h>

namespace {
// The fields the catalogue keys set, in one line, so a table row states the whole outcome.
QString keyFields(const ReportCatalogEntry& e)
{
    return QStringLiteral("kind %1 form %2 tab %3 icon %4 select %5 detail %6 year %7 range %8 [%9] [%10]")
        .arg(e.Kind)
        .arg(e.FormCode)
        .arg(e.Tab)
        .arg(e.Icon)
        .arg(e.SelectKind)
        .arg(e.SelectDetail)
        .arg(e.SelectYear)
        .arg(e.DateRange)
        .arg(e.Description, e.Notes);
}

QString applied(int kind, const QStringList& lines)
{
    ReportCatalogEntry entry = NewCatalogEntry(kind == ReportKind::Receipt ? "X.rcpt" : "X.rpt", kind);
    ApplyCatalogKeys(entry, lines);
    return keyFields(entry);
}

const QString G = QStringLiteral("[GENERAL]");
const QString Plain = QStringLiteral("kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [X] []");

struct KeyCase {
    const char* what;
    QStringList lines;
    QString expected;
};
} // namespace

TEST(ReportCatalogKeys, ReportsHonourEveryCatalogueKeyOfTheGeneralSection)
{
    const KeyCase cases[] = {
        {"no [GENERAL] section keeps the loading values", {"Description=Rent Roll", "Form=Tenant"}, Plain},
        {"description and notes as written",
         {G, "Description=Rent Roll", "Notes=All leases = 12 months"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [Rent Roll] [All leases = 12 months]"},
        {"a blank before = hides the key", {G, "Description =Rent Roll"}, Plain},
        {"a blank after = stays in the value",
         {G, "Description= Rent Roll"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [ Rent Roll] []"},
        {"keys in any letter case",
         {G, "dEsCrIpTiOn=rent"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [rent] []"},
        {"other sections switch the keys off, a second [GENERAL] on again",
         {G, "[HEADER]", "Description=Nope", "[general]", "Notes=Yes"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [X] [Yes]"},
        {"a section line may carry blanks around it",
         {"  [General]  ", "Tab=Detail"},
         "kind 2 form 0 tab 1 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"a section name with = is no section line", {"[GENERAL]=x", "Tab=Detail"}, Plain},
        {"comments and blank-led lines are no keys",
         {G, "#Description=Nope", " #Notes=Nope", " Notes=Nope"},
         Plain},
        {"FORM gives screen and icon",
         {G, "Form=Tenant"},
         "kind 2 form 6 tab 0 icon 6 select 0 detail 0 year 0 range 0 [X] []"},
        {"FORM word trimmed and upper-cased",
         {G, "FORM= work order "},
         "kind 2 form 9 tab 0 icon 8 select 0 detail 0 year 0 range 0 [X] []"},
        {"FORM WORKORDER",
         {G, "Form=WorkOrder"},
         "kind 2 form 9 tab 0 icon 8 select 0 detail 0 year 0 range 0 [X] []"},
        {"FORM UNIT has the building icon",
         {G, "Form=Unit"},
         "kind 2 form 8 tab 0 icon 5 select 0 detail 0 year 0 range 0 [X] []"},
        {"FORM BUILDING",
         {G, "Form=Building"},
         "kind 2 form 2 tab 0 icon 5 select 0 detail 0 year 0 range 0 [X] []"},
        {"an unknown FORM word changes nothing", {G, "Form=Garage"}, Plain},
        {"an unknown FORM word keeps an earlier one",
         {G, "Form=Lease", "Form=Garage"},
         "kind 2 form 3 tab 0 icon 2 select 0 detail 0 year 0 range 0 [X] []"},
        {"FORM's icon wins over a later ICON",
         {G, "Form=Tenant", "Icon=Mortgage"},
         "kind 2 form 6 tab 0 icon 6 select 0 detail 0 year 0 range 0 [X] []"},
        {"FORM's icon wins over an earlier ICON",
         {G, "Icon=Mortgage", "Form=Tenant"},
         "kind 2 form 6 tab 0 icon 6 select 0 detail 0 year 0 range 0 [X] []"},
        {"ICON alone",
         {G, "Icon=Property"},
         "kind 2 form 0 tab 0 icon 5 select 0 detail 0 year 0 range 0 [X] []"},
        {"ICON with an unknown FORM word",
         {G, "Form=Garage", "Icon=Lease"},
         "kind 2 form 0 tab 0 icon 2 select 0 detail 0 year 0 range 0 [X] []"},
        {"TAB words",
         {G, "Tab=Financial"},
         "kind 2 form 0 tab 2 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"TYPE is TAB",
         {G, "Type= summary"},
         "kind 2 form 0 tab 3 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"TAB ALL after DETAIL", {G, "Tab=Detail", "Tab=All"}, Plain},
        {"an unknown TAB word keeps the last",
         {G, "Tab=Detail", "Tab=Monthly"},
         "kind 2 form 0 tab 1 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"PRINT on makes the default report",
         {G, "Print=True"},
         "kind 3 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"PRINT off later changes nothing",
         {G, "Print=TRUE", "Print=False"},
         "kind 3 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"PRINT YES, 1 and a blank before TRUE are off",
         {G, "Print=Yes", "Print=1", "Print= TRUE", "Print"},
         Plain},
        {"SELECTITEM names a record kind",
         {G, "SelectItem=tenant"},
         "kind 2 form 0 tab 0 icon 0 select 5 detail 0 year 0 range 0 [X] []"},
        {"SELECTITEM Building",
         {G, "SelectItem=BUILDING"},
         "kind 2 form 0 tab 0 icon 0 select 28 detail 0 year 0 range 0 [X] []"},
        {"SELECTITEM behind a blank matches nothing", {G, "SelectItem= tenant"}, Plain},
        {"an empty SELECTITEM matches nothing", {G, "SelectItem="}, Plain},
        {"DATERANGE words",
         {G, "DateRange=trailyear"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 2 [X] []"},
        {"DATERANGE SELECT",
         {G, "DateRange= Select"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 4 [X] []"},
        {"an unknown DATERANGE word keeps the last",
         {G, "DateRange=PrevYear", "DateRange=Someday"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 3 [X] []"},
        {"selector flags",
         {G, "SelectDetail=true", "SelectYear=TRUE"},
         "kind 2 form 0 tab 0 icon 0 select 0 detail 1 year 1 range 0 [X] []"},
        {"a later flag line wins", {G, "SelectYear=TRUE", "SelectYear=1"}, Plain},
        {"viewer keys are ignored", {G, "Title=Rent", "ShowTable", "SQLQuery=SELECT 1"}, Plain},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(applied(ReportKind::Report, c.lines), c.expected) << c.what;
}

TEST(ReportCatalogKeys, ReceiptsTakeOnlyDescriptionNotesAndForm)
{
    const KeyCase cases[] = {
        {"description, notes and form",
         {G, "Description=Rent Receipt", "Notes=For tenants", "Form=Lease"},
         "kind 4 form 3 tab 0 icon 2 select 0 detail 0 year 0 range 0 [Rent Receipt] [For tenants]"},
        {"ICON is ignored, FORM's icon stands",
         {G, "Icon=Mortgage", "Form=Tenant"},
         "kind 4 form 6 tab 0 icon 6 select 0 detail 0 year 0 range 0 [X] []"},
        {"ICON alone gives no icon",
         {G, "Icon=Mortgage"},
         "kind 4 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
        {"PRINT, TAB, SELECTITEM, DATERANGE and the flags are ignored",
         {G, "Print=TRUE", "Tab=Detail", "SelectItem=Tenant", "DateRange=CurYear", "SelectDetail=TRUE",
          "SelectYear=TRUE"},
         "kind 4 form 0 tab 0 icon 0 select 0 detail 0 year 0 range 0 [X] []"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(applied(ReportKind::Receipt, c.lines), c.expected) << c.what;
}

TEST(ReportCatalogKeys, NewEntriesCarryTheLoadingValues)
{
    Clock::setToday(QDate(2024, 3, 15));
    const ReportCatalogEntry e = NewCatalogEntry("Rent.Roll.rpt", ReportKind::Report);
    Clock::reset();
    EXPECT_EQ(e.FileName, "Rent.Roll.rpt");
    EXPECT_EQ(e.Description, "Rent.Roll"); // only the extension goes
    EXPECT_EQ(e.SelectedId, 0);
    EXPECT_EQ(e.DetailLevel, 1);
    EXPECT_EQ(e.SelectedYear, "2024");
    EXPECT_EQ(e.DateMode, 4);
    EXPECT_TRUE(e.StartDate.isNull());
    EXPECT_TRUE(e.EndDate.isNull());
    EXPECT_EQ(e.Orientation, 0);
    EXPECT_EQ(NewCatalogEntry("SysReport", ReportKind::Scratch).Description, "");
}

using ReportCatalogLoad = ReportsFolderTest;

TEST_F(ReportCatalogLoad, ListsTheScratchEntryThenReportsThenReceiptsByName)
{
    writeLines("B.rpt", {G, "Description=Bravo"});
    writeLines("R.rcpt", {G, "Description=Receipt"});
    writeLines("A.rpt", {});
    writeLines("c.RPT", {});
    writeLines("SysReport", {G, "Description=Scratch"});
    writeLines("notes.txt", {});
    writeLines("A.rpt.bak", {});
    ASSERT_TRUE(QDir().mkpath(ReportsPath + "folder.rpt"));

    LoadReportCatalog();

    ASSERT_EQ(ReportCount, 5);
    ASSERT_EQ(ReportCatalog.size(), 5);
    const QStringList files{"SysReport", "A.rpt", "B.rpt", "c.RPT", "R.rcpt"};
    const QList<int> kinds{1, 2, 2, 2, 4};
    const QStringList descriptions{"", "A", "Bravo", "c", "Receipt"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ReportCatalogAt(i + 1)->FileName, files[i]);
        EXPECT_EQ(ReportCatalogAt(i + 1)->Kind, kinds[i]);
        EXPECT_EQ(ReportCatalogAt(i + 1)->Description, descriptions[i]);
    }
    // The scratch file is never read for catalogue keys.
    EXPECT_EQ(ReportCatalogAt(1)->SelectedYear, "2024");
    EXPECT_EQ(ReportCatalogAt(0), nullptr);
    EXPECT_EQ(ReportCatalogAt(6), nullptr);
}

TEST_F(ReportCatalogLoad, AMissingOrEmptyFolderGivesTheScratchEntryAlone)
{
    LoadReportCatalog();
    EXPECT_EQ(ReportCount, 1);
    ASSERT_TRUE(QDir(ReportsPath).removeRecursively());
    LoadReportCatalog();
    ASSERT_EQ(ReportCount, 1);
    EXPECT_EQ(ReportCatalog[0].FileName, "SysReport");
    EXPECT_EQ(ReportCatalog[0].Kind, ReportKind::Scratch);
    EXPECT_EQ(FindPrintableReport(6), 0);
}

TEST_F(ReportCatalogLoad, ReloadingReplacesTheCatalogueAndItsRunValues)
{
    writeLines("A.rpt", {});
    LoadReportCatalog();
    ReportCatalog[1].SelectedId = 77;
    writeLines("B.rpt", {});
    LoadReportCatalog();
    ASSERT_EQ(ReportCount, 3);
    EXPECT_EQ(ReportCatalog[1].SelectedId, 0);
    EXPECT_EQ(ReportCatalog[2].FileName, "B.rpt");
}

TEST_F(ReportCatalogLoad, ReadsAnyLineEndAndWindows1252Text)
{
    writeBytes("crlf.rpt", "[GENERAL]\r\nDescription=Caf\xc3\xa9 r\xc3\xa9sum\xc3\xa9\r\nForm=Unit\r\n");
    writeBytes("cr.rpt", "[GENERAL]\rDescription=Lone CR\rForm=Lease\r");
    writeBytes("lf.rpt", "\xef\xbb\xbf[GENERAL]\nDescription=Line feeds\nForm=Tenant");
    writeBytes("latin.rpt", "[GENERAL]\r\nDescription=Caf\xe9 \x80 5\r\n");

    LoadReportCatalog();

    ASSERT_EQ(ReportCount, 5);
    EXPECT_EQ(ReportCatalog[1].FileName, "cr.rpt");
    EXPECT_EQ(ReportCatalog[1].Description, "Lone CR");
    EXPECT_EQ(ReportCatalog[1].FormCode, 3);
    EXPECT_EQ(ReportCatalog[2].Description, QString::fromUtf8("Caf\xc3\xa9 r\xc3\xa9sum\xc3\xa9"));
    EXPECT_EQ(ReportCatalog[2].FormCode, 8);
    EXPECT_EQ(ReportCatalog[3].Description, QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac 5"));
    EXPECT_EQ(ReportCatalog[4].Description, "Line feeds"); // the byte order mark does not hide [GENERAL]
    EXPECT_EQ(ReportCatalog[4].FormCode, 6);
}

TEST_F(ReportCatalogLoad, AnUnreadableFileKeepsItsEntryWithTheLoadingValues)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any file";
    writeLines("Locked.rpt", {G, "Description=Hidden", "Form=Tenant"});
    writeLines("Open.rpt", {G, "Form=Tenant", "Print=TRUE"});
    ASSERT_TRUE(QFile::setPermissions(ReportsPath + "Locked.rpt", QFileDevice::Permissions()));
    LoadReportCatalog();
    ASSERT_EQ(ReportCount, 3);
    EXPECT_EQ(ReportCatalog[1].Description, "Locked");
    EXPECT_EQ(ReportCatalog[1].FormCode, 0);
    EXPECT_EQ(ReportCatalog[2].Kind, ReportKind::Printable);
}

TEST_F(ReportCatalogLoad, FindsTheFirstPrintableReportOfAScreen)
{
    writeLines("A Lease.rpt", {G, "Form=Lease"});
    writeLines("B Tenant.rpt", {G, "Form=Tenant"});
    writeLines("C Tenant.rpt", {G, "Form=Tenant", "Print=TRUE"});
    writeLines("D Tenant.rpt", {G, "Form=Tenant", "Print=TRUE"});
    writeLines("E Receipt.rcpt", {G, "Form=Lease", "Print=TRUE"});
    LoadReportCatalog();
    EXPECT_EQ(FindPrintableReport(6), 4);
    EXPECT_EQ(FindPrintableReport(3), 0);
    EXPECT_EQ(FindPrintableReport(0), 0);
}
