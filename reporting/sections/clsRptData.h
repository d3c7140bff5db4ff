#pragma once
// A [DATA] section of a report: database results printed as a table with groups and totals, one
// record at a time as label and value pairs, the amortisation schedule of a mortgage, or the
// depreciation summary or schedule of a building.
#include "DbValue.h"
#include "ReportSection.h"
#include "ReportStatements.h"

#include <QDate>
#include <QString>

class PrintingControl;
class Recordset;

class clsRptData : public ReportSectionObject {
public:
    enum Mode { ModeNone = 0, ModeTable = 1, ModeRecords = 2, ModeAmortization = 3, ModeDepreciation = 4,
                ModeDeprTable = 5 };

    void SetMember(const ReportMemberLine& line) override;
    void SetRunValues(const SectionRunValues& values) override;
    void SetLoopId(const QString& loopId) override { m_loopId = loopId; }
    void ShowData(PrintingControl& vp) override;
    QList<ReportDefinitionProblem> Problems() const override { return m_statements.Problems(); }

    // A separator line with its caption (placeholders expanded), in the "SectionTitle" style when
    // bigText, else "SepLine".
    void prv_DrawSepLine(PrintingControl& vp, const QString& str_Text, bool bln_BigText);

    void SetMode_Table() { m_displayMode = ModeTable; }
    void SetMode_Records() { m_displayMode = ModeRecords; }
    void SetMode_Amortization() { m_displayMode = ModeAmortization; }
    void SetMode_Depreciation() { m_displayMode = ModeDepreciation; }
    void SetMode_DeprTable() { m_displayMode = ModeDeprTable; }
    int DisplayMode() const { return m_displayMode; }

    // Placeholders of the section's texts; forSql quotes the values put into SQL.
    QString ExpandPlaceholders(const QString& text, bool forSql = false) const;

private:
    void ShowTable(PrintingControl& vp);
    void ShowRecords(PrintingControl& vp);
    void ShowAmortization(PrintingControl& vp);
    void ShowDepreciation(PrintingControl& vp, bool asTable);

    // The statement of the table and records modes, expanded, with a group's condition (" AND (...)"
    // or " WHERE (...)") before its ORDER BY part.
    QString Statement(const QString& groupCondition = QString()) const;
    // The condition that picks the rows of one group: its value quoted, a missing value IS NULL.
    QString GroupCondition(const DbValue& value) const;
    void PrintNoRecords(PrintingControl& vp);
    // The line the statement comes from: SQLQuery's, else SQLTables'.
    const ReportMemberLine& StatementSource() const { return m_sqlQuery.isEmpty() ? m_tablesLine : m_queryLine; }
    // Every statement runs read-only; one that would change the database leaves the section out.
    ReportStatements m_statements;
    ReportMemberLine m_queryLine;
    ReportMemberLine m_tablesLine;

    int m_displayMode = ModeNone;
    QString m_sqlQuery;
    QString m_sqlFields;
    QString m_sqlTables;
    QString m_sqlFilter;
    QString m_sqlOrder;
    QString m_headLine;
    QString m_headText;
    bool m_lineBetween = false;
    QString m_footText;
    QString m_footLine;
    QString m_tableColBold;
    QString m_tableAlignCurrency;
    QString m_tableBorder;
    QString m_tableUnits; // the table mode's units per column, where the kind's do not suit
    QString m_groupField;
    QString m_groupDesc;
    QString m_totalField;
    QString m_totalDesc;
    bool m_showGrandTotal = false;
    int m_maxRecords = 0;
    QString m_loopId;
    SectionRunValues m_run{false, 0, {}, {}, {}, {}, 0, 0, false};
};
