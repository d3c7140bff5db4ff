#include "clsRptData.h"

#include "Database.h"
#include "PrintingControl.h"
#include "SectionOutput.h"

namespace {
QString textArg(const ReportMemberLine& line)
{
    return line.Arguments.value(0).toString();
}
} // namespace

void clsRptData::SetMember(const ReportMemberLine& line)
{
    const QString& m = line.Member;
    if (line.IsCall) {
        if (m == QLatin1String("SetMode_Table"))
            SetMode_Table();
        else if (m == QLatin1String("SetMode_Records"))
            SetMode_Records();
        else if (m == QLatin1String("SetMode_Amortization"))
            SetMode_Amortization();
        else if (m == QLatin1String("SetMode_Depreciation"))
            SetMode_Depreciation();
        else if (m == QLatin1String("SetMode_DeprTable"))
            SetMode_DeprTable();
        return;
    }
    struct TextMember {
        const char* name;
        QString clsRptData::*field;
    };
    static const TextMember texts[] = {
        {"SQLQuery", &clsRptData::m_sqlQuery},
        {"SQLFields", &clsRptData::m_sqlFields},
        {"SQLTables", &clsRptData::m_sqlTables},
        {"SQLFilter", &clsRptData::m_sqlFilter},
        {"SQLOrder", &clsRptData::m_sqlOrder},
        {"TotalField", &clsRptData::m_totalField},
        {"TotalDesc", &clsRptData::m_totalDesc},
        {"GroupField", &clsRptData::m_groupField},
        {"GroupDesc", &clsRptData::m_groupDesc},
        {"HeadLine", &clsRptData::m_headLine},
        {"FootLine", &clsRptData::m_footLine},
        {"HeadText", &clsRptData::m_headText},
        {"FootText", &clsRptData::m_footText},
        {"TableColBold", &clsRptData::m_tableColBold},
        {"TableAlignCurrency", &clsRptData::m_tableAlignCurrency},
        {"TableBorder", &clsRptData::m_tableBorder},
        {"TableUnits", &clsRptData::m_tableUnits},
    };
    if (m == QLatin1String("SQLQuery"))
        m_queryLine = line;
    else if (m == QLatin1String("SQLTables"))
        m_tablesLine = line;
    for (const TextMember& member : texts) {
        if (m == QLatin1String(member.name)) {
            this->*member.field = textArg(line);
            return;
        }
    }
    if (m == QLatin1String("DetailLevel"))
        DetailLevel = line.Arguments.value(0).toInt();
    else if (m == QLatin1String("ShowGrandTotal"))
        m_showGrandTotal = true;
    else if (m == QLatin1String("LineBetween"))
        m_lineBetween = line.Arguments.value(0).toBool();
    else if (m == QLatin1String("MaxRecords"))
        m_maxRecords = line.Arguments.value(0).toInt();
}

void clsRptData::SetRunValues(const SectionRunValues& values)
{
    m_run = values;
}

QString clsRptData::ExpandPlaceholders(const QString& text, bool forSql) const
{
    return ExpandSectionPlaceholders(text, m_run, m_loopId, forSql);
}

void clsRptData::ShowData(PrintingControl& vp)
{
    // Found before anything of the section is printed, so the report goes on without all of it.
    if ((m_displayMode == ModeTable || m_displayMode == ModeRecords) &&
        m_statements.refuses(db_RewriteUserSql(Statement()), StatementSource()))
        return;
    if (!m_headLine.isEmpty()) {
        prv_DrawSepLine(vp, m_headLine, true);
        vp.StyleApply(QStringLiteral("TinyText"));
        vp.Paragraph(QString());
    }
    switch (m_displayMode) {
    case ModeTable:
        ShowTable(vp);
        break;
    case ModeRecords:
        ShowRecords(vp);
        break;
    case ModeAmortization:
        ShowAmortization(vp);
        break;
    case ModeDepreciation:
        ShowDepreciation(vp, false);
        break;
    case ModeDeprTable:
        ShowDepreciation(vp, true);
        break;
    default:
        break;
    }
    if (!m_footLine.isEmpty()) {
        vp.StyleApply(QStringLiteral("TinyText"));
        vp.Paragraph(QString());
        prv_DrawSepLine(vp, m_footLine, false);
    }
}

void clsRptData::prv_DrawSepLine(PrintingControl& vp, const QString& str_Text, bool bln_BigText)
{
    const QString caption = ExpandPlaceholders(str_Text);
    vp.SetPenColor(0);
    vp.StyleApply(bln_BigText ? QStringLiteral("SectionTitle") : QStringLiteral("SepLine"));
    DrawSeparator(vp, caption, caption.trimmed() == QLatin1String("-"));
    vp.StyleApply(QStringLiteral("Default"));
}

QString clsRptData::Statement(const QString& groupCondition) const
{
    if (!m_sqlQuery.isEmpty())
        return ExpandPlaceholders(m_sqlQuery, true);
    QString sql = QStringLiteral("SELECT ") + m_sqlFields + QStringLiteral(" FROM ") + m_sqlTables;
    if (!m_sqlFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_sqlFilter;
    // The group's value is record data: it is quoted already and takes no placeholders.
    sql = ExpandPlaceholders(sql, true) + groupCondition;
    if (!m_sqlOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + ExpandPlaceholders(m_sqlOrder, true);
    return sql;
}

void clsRptData::PrintNoRecords(PrintingControl& vp)
{
    vp.StyleApply(QStringLiteral("TableGroupHeader"));
    vp.Paragraph(QStringLiteral("No records found."));
    vp.StyleApply(QStringLiteral("Default"));
}
