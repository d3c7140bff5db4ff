#include "ReportDefinition.h"
#include "ReportLines.h"

#include <gtest/gtest.h>

namespace {
// A section's lines as "Member(arguments)" texts, calls marked with "!".
QStringList members(const ReportSectionDefinition& section)
{
    QStringList texts;
    for (const ReportMemberLine& m : section.Members) {
        QStringList args;
        for (const QVariant& a : m.Arguments)
            args << (a.typeId() == QMetaType::Bool ? (a.toBool() ? "on" : "off") : a.toString());
        texts << (m.IsCall ? "!" : "") + m.Member + "(" + args.join(", ") + ")";
    }
    return texts;
}
} // namespace

TEST(ReportLines, EachReaderSplitsKeyAndValueItsOwnWay)
{
    const struct {
        const char* line;
        ReportReader reader;
        ReportLineKind kind;
        const char* key;
        const char* value;
    } cases[] = {
        {"", ReportReader::Viewer, ReportLineKind::Skip, "", ""},
        {"#Title=x", ReportReader::Viewer, ReportLineKind::Skip, "", ""},
        {" #Title=x", ReportReader::Viewer, ReportLineKind::Key, "#TITLE", "x"},
        {" #Title=x", ReportReader::Catalog, ReportLineKind::Key, " #TITLE", "x"},
        {"Title = Rent = Roll ", ReportReader::Viewer, ReportLineKind::Key, "TITLE", "Rent = Roll"},
        {"Title = Rent = Roll ", ReportReader::Catalog, ReportLineKind::Key, "TITLE ", " Rent = Roll "},
        {"\tTitle=x\t", ReportReader::Viewer, ReportLineKind::Key, "\tTITLE", "x\t"},
        {"  ShowTable  ", ReportReader::Viewer, ReportLineKind::Key, "SHOWTABLE", ""},
        {"  ShowTable  ", ReportReader::Catalog, ReportLineKind::Key, "SHOWTABLE", ""},
        {"   ", ReportReader::Viewer, ReportLineKind::Key, "", ""},
        {" [endloop] ", ReportReader::Catalog, ReportLineKind::Section, "[ENDLOOP]", ""},
        {"[Data]", ReportReader::Viewer, ReportLineKind::Section, "[DATA]", ""},
        {"[DATA]=", ReportReader::Viewer, ReportLineKind::Key, "[DATA]", ""},
        {"[SUMMARY]", ReportReader::Viewer, ReportLineKind::Key, "[SUMMARY]", ""},
    };
    for (const auto& c : cases) {
        const ReportLine line = ClassifyReportLine(QString::fromLatin1(c.line), c.reader);
        EXPECT_EQ(line.Kind, c.kind) << c.line;
        EXPECT_EQ(line.Key, QString::fromLatin1(c.key)) << c.line;
        EXPECT_EQ(line.Value, QString::fromLatin1(c.value)) << c.line;
    }
}

TEST(ReportDefinitionParse, ReportKeysAndTheirDefaults)
{
    const ReportDefinition none = ParseReportDefinition({});
    EXPECT_EQ(none.Title, "Moravex Report");
    EXPECT_EQ(none.SubTitle, "");
    EXPECT_TRUE(none.ShowTitle && none.ShowHeader && none.ShowFooter);
    EXPECT_FALSE(none.Orientation.has_value());
    EXPECT_FALSE(none.Debug);
    EXPECT_FALSE(none.HasLoop);
    EXPECT_TRUE(none.Sections.isEmpty());

    const ReportDefinition d = ParseReportDefinition({
        "[HEADER]",
        "Title = Rent Roll ",
        "SubTitle=Query: %selectedyear%",
        "ShowHeader=YES",
        "ShowFooter=1",
        "Orientation=Landscape",
        "Orientation=Sideways",
        "Debug",
        "Scale=100, 50",
        "[FOOTER]",
        "showtitle=True",
    });
    EXPECT_EQ(d.Title, "Rent Roll");
    EXPECT_EQ(d.SubTitle, "Query: %selectedyear%");
    EXPECT_TRUE(d.ShowTitle);
    EXPECT_FALSE(d.ShowHeader);
    EXPECT_FALSE(d.ShowFooter);
    EXPECT_EQ(d.Orientation, 1); // a word of neither kind counts as not given
    EXPECT_TRUE(d.Debug);
    EXPECT_EQ(d.ScaleX, 100);
    EXPECT_EQ(d.ScaleY, 50);
    EXPECT_TRUE(d.Problems.isEmpty());

    const struct {
        const char* line;
        bool showTitle;
    } flags[] = {{"ShowTitle=YES", false}, {"ShowTitle=TRUE", true}, {"SHOWTITLE=true", true},
                 {"ShowTitle=", false},    {"ShowTitle=1", false},   {"ShowTitle= TRUE ", true}};
    for (const auto& f : flags)
        EXPECT_EQ(ParseReportDefinition({f.line}).ShowTitle, f.showTitle) << f.line;
    EXPECT_EQ(ParseReportDefinition({"ORIENTATION=portrait"}).Orientation, 0);
}

TEST(ReportDefinitionParse, ReportKeysCountInsideSectionsAndSectionKeysOnlyThere)
{
    const ReportDefinition d = ParseReportDefinition({
        "[GENERAL]",
        "TableFormat=<1in|>1in",
        "Description=Rent roll",
        "[DATA]",
        "Title=From the data section",
        "SQLQuery=SELECT 1",
        "Description=Catalogue keys mean nothing here",
        "ShowTable",
        "[FOOTER]",
        "Paragraph=after the footer line",
    });
    EXPECT_EQ(d.Title, "From the data section");
    ASSERT_EQ(d.Sections.size(), 1);
    EXPECT_EQ(members(d.Sections[0]), QStringList({"SQLQuery(SELECT 1)", "!SetMode_Table()"}));
    EXPECT_TRUE(d.Problems.isEmpty());
}

TEST(ReportDefinitionParse, DataSectionKeysPassTheirValues)
{
    const ReportDefinition d = ParseReportDefinition({
        "[DATA]",
        "DetailLevel=Summary",
        "DetailLevel=full",
        "DetailLevel=",
        "SQLFields=Name, Rent",
        "SQLFields=Name",
        "ShowGrandTotal=FALSE",
        "ShowRecords=no",
        "ShowAmortization",
        "ShowDepreciation",
        "ShowDeprTable",
        "LineBetween=true",
        "MaxRecords=25",
        "TotalField=Rent",
        "TableBorder=None",
        "TableColBold=1",
    });
    ASSERT_EQ(d.Sections.size(), 1);
    EXPECT_EQ(d.Sections[0].Kind, ReportSectionKind::Data);
    EXPECT_EQ(
        members(d.Sections[0]),
        QStringList({"DetailLevel(2)", "DetailLevel(1)", "DetailLevel(0)", "SQLFields(Name, Rent)",
                     "SQLFields(Name)", "ShowGrandTotal(on)", "!SetMode_Records()", "!SetMode_Amortization()",
                     "!SetMode_Depreciation()", "!SetMode_DeprTable()", "LineBetween(on)", "MaxRecords(25)",
                     "TotalField(Rent)", "TableBorder(None)", "TableColBold(1)"}));
    EXPECT_EQ(d.Sections[0].Members[0].LineNumber, 2);
}

TEST(ReportDefinitionParse, TextSectionKeysPassTheirValuesAndCalls)
{
    const ReportDefinition d = ParseReportDefinition({
        "[TEXT]",
        "Paragraph=First",
        "Paragraph=",
        "Table",
        "Append=a|b",
        "FontSize=12",
        "FontBold=TRUE",
        "TextColor=255",
        "FormatCurrency=Rent",
        "FormatDate=Due",
        "DrawGrid=ignored",
        "DrawBox=0,0,100,100",
        "Locate=10,20",
        "SQLQuery=SELECT Rent FROM Lease",
    });
    ASSERT_EQ(d.Sections.size(), 1);
    EXPECT_EQ(d.Sections[0].Kind, ReportSectionKind::Text);
    EXPECT_EQ(
        members(d.Sections[0]),
        QStringList({"Paragraph(First)", "Paragraph()", "Table()", "Append(a|b)", "FontSize(12)",
                     "FontBold(on)", "TextColor(255)", "!TagFormat(Rent, #,###.00;(#,###.00);0.00;0.00)",
                     "!TagFormat(Due, mm/dd/yyyy)", "!DrawGrid()", "!DrawBox(0,0,100,100)", "!Locate(10,20)",
                     "SQLQuery(SELECT Rent FROM Lease)"}));
}

TEST(ReportDefinitionParse, LoopMarksAndTheOneLoopQuery)
{
    const ReportDefinition d = ParseReportDefinition({
        "[DATA]",
        "SQLQuery=before",
        "[LOOP]",
        "SQLQuery=SELECT IdLease FROM Lease",
        "[TEXT]",
        "Paragraph=%LOOPID%",
        "[ENDLOOP]",
        "SQLQuery=ignored after the loop",
        "Paragraph=ignored too",
        "[DATA]",
        "SQLQuery=after",
    });
    EXPECT_TRUE(d.HasLoop);
    EXPECT_EQ(d.LoopQuery, "SELECT IdLease FROM Lease");
    ASSERT_EQ(d.Sections.size(), 3);
    EXPECT_EQ(d.Sections[0].Sequence, 0);
    EXPECT_EQ(d.Sections[1].Sequence, 1);
    EXPECT_EQ(d.Sections[2].Sequence, 2);
    EXPECT_EQ(members(d.Sections[0]), QStringList({"SQLQuery(before)"}));
    EXPECT_EQ(members(d.Sections[1]), QStringList({"Paragraph(%LOOPID%)"}));
    EXPECT_EQ(members(d.Sections[2]), QStringList({"SQLQuery(after)"}));

    const ReportDefinition twice = ParseReportDefinition({
        "[LOOP]",
        "SQLQuery=first",
        "[TEXT]",
        "[ENDLOOP]",
        "[LOOP]",
        "SQLQuery=second",
        "[DATA]",
        "SQLQuery=not the loop's",
    });
    EXPECT_EQ(twice.LoopQuery, "second");
    ASSERT_EQ(twice.Sections.size(), 2);
    EXPECT_EQ(twice.Sections[1].Sequence, 1);
    EXPECT_EQ(ParseReportDefinition({"[GENERAL]", "SQLQuery=nowhere"}).LoopQuery, "");
}

TEST(ReportDefinitionParse, LinesInErrorAreSkippedAndNamed)
{
    const ReportDefinition d = ParseReportDefinition({
        "[TEXT]",
        "SQLFields=Name",
        "FontSize=big",
        "PenWidth=70000",
        "FontSize=",
        "HeadLine=x",
        "[DATA]",
        "Paragraph=Hello",
        "MaxRecords=1.5x",
        "[GENERAL]",
        "Scale=100",
        "Scale=a,b",
        "NoSuchKey=ignored without a word",
    });
    ASSERT_EQ(d.Sections.size(), 2);
    EXPECT_EQ(members(d.Sections[0]), QStringList({"FontSize(0)"}));
    EXPECT_TRUE(d.Sections[1].Members.isEmpty());
    QList<int> lines;
    for (const ReportDefinitionProblem& p : d.Problems)
        lines << p.LineNumber;
    EXPECT_EQ(lines, QList<int>({2, 3, 4, 6, 8, 9, 11, 12}));
    ASSERT_FALSE(d.Problems.isEmpty());
    EXPECT_EQ(d.Problems[0].Line, "SQLFields=Name");
    EXPECT_EQ(d.Problems[0].Reason, "SQLFIELDS is not a key of a [TEXT] section.");
    EXPECT_EQ(d.ScaleX, 0);
    EXPECT_EQ(d.ScaleY, 0);
}
