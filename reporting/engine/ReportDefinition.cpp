#include "ReportDefinition.h"

#include "AllProg.h"
#include "ReportLines.h"
#include "TextFile.h"

namespace {
// What a section line passes to its member.
enum class Pass {
    Text,        // the value
    Flag,        // on for TRUE in any letter case
    Number,      // a 16-bit whole number; empty gives 0
    Detail,      // 1 for FULL, 2 for SUMMARY, else 0
    On,          // always on, whatever the value
    Call,        // the operation is called without argument
    CallValue,   // the operation is called with the value
    TagCurrency, // TagFormat(value, amount format)
    TagDate,     // TagFormat(value, "mm/dd/yyyy")
};

enum Owner : unsigned { DataSection = 1, TextSection = 2, BothSections = 3 };

struct ItemKey {
    const char* key;
    const char* member;
    Pass pass;
    unsigned owner;
};

const ItemKey itemKeys[] = {
    {"DETAILLEVEL", "DetailLevel", Pass::Detail, BothSections},
    {"SQLQUERY", "SQLQuery", Pass::Text, BothSections},
    {"SQLFIELDS", "SQLFields", Pass::Text, DataSection},
    {"SQLTABLES", "SQLTables", Pass::Text, DataSection},
    {"SQLFILTER", "SQLFilter", Pass::Text, DataSection},
    {"SQLORDER", "SQLOrder", Pass::Text, DataSection},
    {"SHOWTABLE", "SetMode_Table", Pass::Call, DataSection},
    {"SHOWRECORDS", "SetMode_Records", Pass::Call, DataSection},
    {"SHOWAMORTIZATION", "SetMode_Amortization", Pass::Call, DataSection},
    {"SHOWDEPRECIATION", "SetMode_Depreciation", Pass::Call, DataSection},
    {"SHOWDEPRTABLE", "SetMode_DeprTable", Pass::Call, DataSection},
    {"SHOWGRANDTOTAL", "ShowGrandTotal", Pass::On, DataSection},
    {"TOTALFIELD", "TotalField", Pass::Text, DataSection},
    {"TOTALDESCRIPTION", "TotalDesc", Pass::Text, DataSection},
    {"GROUPFIELD", "GroupField", Pass::Text, DataSection},
    {"GROUPDESCRIPTION", "GroupDesc", Pass::Text, DataSection},
    {"HEADLINE", "HeadLine", Pass::Text, DataSection},
    {"FOOTLINE", "FootLine", Pass::Text, DataSection},
    {"HEADTEXT", "HeadText", Pass::Text, DataSection},
    {"FOOTTEXT", "FootText", Pass::Text, DataSection},
    {"LINEBETWEEN", "LineBetween", Pass::Flag, DataSection},
    {"MAXRECORDS", "MaxRecords", Pass::Number, DataSection},
    {"PARAGRAPH", "Paragraph", Pass::Text, TextSection},
    {"TABLE", "Table", Pass::Text, TextSection},
    {"SEPLINE", "SepLine", Pass::Text, TextSection},
    {"APPEND", "Append", Pass::Text, TextSection},
    {"CALC", "Calc", Pass::Text, TextSection},
    {"FONTNAME", "FontName", Pass::Text, TextSection},
    {"TEXTCOLOR", "TextColor", Pass::Text, TextSection},
    {"FONTSIZE", "FontSize", Pass::Number, TextSection},
    {"FONTBOLD", "FontBold", Pass::Flag, TextSection},
    {"FONTITALIC", "FontItalic", Pass::Flag, TextSection},
    {"FONTUNDERLINE", "FontUnderline", Pass::Flag, TextSection},
    {"PENCOLOR", "PenColor", Pass::Text, TextSection},
    {"PENWIDTH", "PenWidth", Pass::Number, TextSection},
    {"FILLCOLOR", "FillColor", Pass::Text, TextSection},
    {"TABLEBORDER", "TableBorder", Pass::Text, BothSections},
    {"TABLEFORMAT", "TableFormat", Pass::Text, TextSection},
    {"TABLEHEADER", "TableHeader", Pass::Text, TextSection},
    {"TABLECOLBOLD", "TableColBold", Pass::Text, BothSections},
    {"TABLEALIGNCURRENCY", "TableAlignCurrency", Pass::Text, BothSections},
    {"TABLEUNITS", "TableUnits", Pass::Text, DataSection},
    {"FORMATCURRENCY", "TagFormat", Pass::TagCurrency, TextSection},
    {"FORMATDATE", "TagFormat", Pass::TagDate, TextSection},
    {"DRAWGRID", "DrawGrid", Pass::Call, TextSection},
    {"DRAWBOX", "DrawBox", Pass::CallValue, TextSection},
    {"DRAWLINE", "DrawLine", Pass::CallValue, TextSection},
    {"LOCATE", "Locate", Pass::CallValue, TextSection},
};

const ItemKey* itemKey(const QString& key)
{
    for (const ItemKey& item : itemKeys) {
        if (key == QLatin1String(item.key))
            return &item;
    }
    return nullptr;
}

class Parser {
public:
    explicit Parser(ReportDefinition& definition) : m_def(definition) {}

    void line(int number, const QString& text)
    {
        m_number = number;
        m_text = text;
        const ReportLine line = ClassifyReportLine(text, ReportReader::Viewer);
        if (line.Kind == ReportLineKind::Section)
            section(line.Section);
        else if (line.Kind == ReportLineKind::Key && !reportKey(line.Key, line.Value))
            itemLine(line.Key, line.Value);
    }

private:
    void section(ReportSection section)
    {
        switch (section) {
        case ReportSection::Data:
        case ReportSection::Text:
            m_def.Sections.append(
                {section == ReportSection::Data ? ReportSectionKind::Data : ReportSectionKind::Text,
                 m_loopMark,
                 {}});
            m_current = &m_def.Sections.last();
            m_loopQueryPart = false;
            return;
        case ReportSection::Loop:
            m_def.HasLoop = true;
            m_loopMark = 1;
            m_loopQueryPart = true;
            break;
        case ReportSection::EndLoop:
            m_loopMark = 2;
            m_loopQueryPart = false;
            break;
        default:
            break;
        }
        m_current = nullptr;
    }

    // The keys of the report itself, honoured in every part of the file. False for any other key.
    bool reportKey(const QString& key, const QString& value)
    {
        if (key == QLatin1String("TITLE"))
            m_def.Title = value;
        else if (key == QLatin1String("SUBTITLE"))
            m_def.SubTitle = value;
        else if (key == QLatin1String("SHOWTITLE"))
            m_def.ShowTitle = IsTrueText(value);
        else if (key == QLatin1String("SHOWHEADER"))
            m_def.ShowHeader = IsTrueText(value);
        else if (key == QLatin1String("SHOWFOOTER"))
            m_def.ShowFooter = IsTrueText(value);
        else if (key == QLatin1String("ORIENTATION"))
            orientation(value);
        else if (key == QLatin1String("DEBUG"))
            m_def.Debug = true;
        else if (key == QLatin1String("SCALE"))
            scale(value);
        else if (key == QLatin1String("SQLQUERY") && !m_current) {
            // Directly after [LOOP] the loop query; anywhere else outside a section ignored.
            if (m_loopQueryPart) {
                m_def.LoopQuery = value;
                m_def.LoopQueryLine = m_number;
            }
        } else
            return false;
        return true;
    }

    void orientation(const QString& value)
    {
        const QString word = value.toUpper();
        if (word == QLatin1String("PORTRAIT"))
            m_def.Orientation = 0;
        else if (word == QLatin1String("LANDSCAPE"))
            m_def.Orientation = 1;
    }

    void scale(const QString& value)
    {
        const QStringList parts = value.split(',');
        if (parts.size() < 2) {
            problem(QStringLiteral("SCALE needs two whole numbers separated by \",\"."));
            return;
        }
        bool okX = false;
        bool okY = false;
        const int x = NumOrZeroInt(parts[0], &okX);
        const int y = NumOrZeroInt(parts[1], &okY);
        if (!okX || !okY) {
            problem(QStringLiteral("SCALE needs two whole numbers separated by \",\"."));
            return;
        }
        m_def.ScaleX = x;
        m_def.ScaleY = y;
    }

    void itemLine(const QString& key, const QString& value)
    {
        if (!m_current)
            return;
        const ItemKey* item = itemKey(key);
        if (!item)
            return;
        const unsigned kind = m_current->Kind == ReportSectionKind::Data ? DataSection : TextSection;
        if (!(item->owner & kind)) {
            problem(QStringLiteral("%1 is not a key of a %2 section.")
                        .arg(key, kind == DataSection ? QStringLiteral("[DATA]") : QStringLiteral("[TEXT]")));
            return;
        }
        ReportMemberLine member{QString::fromLatin1(item->member), false, {}, m_number};
        switch (item->pass) {
        case Pass::Text:
            member.Arguments = {value};
            break;
        case Pass::Flag:
            member.Arguments = {IsTrueText(value)};
            break;
        case Pass::Number: {
            bool ok = false;
            const int number = NumOrZeroInt(value, &ok);
            if (!ok) {
                problem(QStringLiteral("%1 needs a whole number.").arg(key));
                return;
            }
            member.Arguments = {number};
            break;
        }
        case Pass::Detail: {
            const QString word = value.toUpper();
            member.Arguments = {word == QLatin1String("FULL") ? 1 : word == QLatin1String("SUMMARY") ? 2 : 0};
            break;
        }
        case Pass::On:
            member.Arguments = {true};
            break;
        case Pass::Call:
            member.IsCall = true;
            break;
        case Pass::CallValue:
            member.IsCall = true;
            member.Arguments = {value};
            break;
        case Pass::TagCurrency:
        case Pass::TagDate:
            member.IsCall = true;
            member.Arguments = {value, item->pass == Pass::TagCurrency ? MoneyFormat
                                                                       : QStringLiteral("mm/dd/yyyy")};
            break;
        }
        m_current->Members.append(member);
    }

    void problem(const QString& reason) { m_def.Problems.append({m_number, m_text, reason}); }

    ReportDefinition& m_def;
    ReportSectionDefinition* m_current = nullptr;
    int m_loopMark = 0;
    bool m_loopQueryPart = false;
    int m_number = 0;
    QString m_text;
};
} // namespace

ReportDefinition ParseReportDefinition(const QStringList& lines)
{
    ReportDefinition definition;
    Parser parser(definition);
    for (int i = 0; i < lines.size(); ++i)
        parser.line(i + 1, lines[i]);
    return definition;
}

bool ReadReportDefinition(const QString& path, ReportDefinition& definition)
{
    QStringList lines;
    if (!ReadTextLines(path, lines))
        return false;
    definition = ParseReportDefinition(lines);
    return true;
}
