// The table mode of a data section: one table per group with its heading and total, a grand total
// after the last group.
#include "Database.h"
#include "Format.h"
#include "AllProg.h"
#include "PrintingControl.h"
#include "SectionOutput.h"
#include "clsRptData.h"

#include <cmath>

namespace {
constexpr qint32 GrandTotalRule = 0x400040;

struct ColumnLayout {
    QString format;
    QString header;
    double width = 0; // the printable width the columns share
};

// Units of a column by its kind, and whether it is right-aligned.
int columnUnits(const FieldInfo& field, bool& right)
{
    right = false;
    switch (field.kind) {
    case FieldKind::Integer:
        right = true;
        return 8;
    case FieldKind::Double:
    case FieldKind::Currency:
        right = true;
        return 18;
    case FieldKind::Date:
        return 18;
    case FieldKind::Boolean:
        return 6;
    case FieldKind::Text:
        return qMin(field.definedSize + 4, 60);
    case FieldKind::Memo:
        return 60;
    default:
        return 20;
    }
}

// Widths shared by the columns' units over the printable width, rounded half to even. A column
// takes the units the definition gives it (entries in result order, joined by ","), else its kind's.
ColumnLayout columnLayout(const PrintingControl& vp, const Recordset& rs, const QString& givenUnits)
{
    const QStringList given = givenUnits.split(QLatin1Char(','));
    ColumnLayout layout;
    const qint32 w = qint32(std::nearbyint(vp.PageWidth() - (vp.MarginLeft() + vp.MarginRight())));
    layout.width = w;
    QList<int> units;
    QList<bool> rights;
    int total = 0;
    for (const FieldInfo& field : rs.fields()) {
        bool right = false;
        bool ok = false;
        const int kindUnits = columnUnits(field, right);
        const int own = NumOrZeroInt(given.value(int(units.size())), &ok);
        units.append(ok && own > 0 ? own : kindUnits);
        rights.append(right);
        total += units.last();
    }
    QStringList formats;
    QStringList names;
    for (int c = 0; c < units.size(); ++c) {
        const double width = std::nearbyint(double(w) / total * units[c]);
        formats.append((rights[c] ? QStringLiteral(">") : QString()) + QString::number(qint64(width)));
        names.append(rs.fieldInfo(c).name);
    }
    layout.format = formats.join('|');
    layout.header = names.join('|');
    return layout;
}

// Every row of the result as columns of cell texts.
QList<QStringList> bodyColumns(Recordset& rs)
{
    QList<QStringList> columns(rs.FieldCount());
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        for (int c = 0; c < rs.FieldCount(); ++c)
            columns[c].append(RecordValueText(rs.field(c)));
    }
    return columns;
}

// Height of a one-line paragraph in a style, down to the foot of its text.
double lineRoom(PrintingControl& vp, const QString& style, bool withSpaceAfter)
{
    vp.StyleApply(style);
    return vp.SpaceBefore() + vp.TextHeight(QStringLiteral("1")) + (withSpaceAfter ? vp.SpaceAfter() : 0);
}

// The room a group's table keeps below its last rows: its total line, and after the last group
// the grand total's gap, rule and line, so none of them starts a page alone.
double roomAfterGroup(PrintingControl& vp, bool total, bool grandTotal)
{
    double room = 0;
    if (total)
        room += lineRoom(vp, QStringLiteral("TableGroupTotal"), grandTotal);
    if (grandTotal)
        room += lineRoom(vp, QStringLiteral("TinyText"), true) + lineRoom(vp, QStringLiteral("TableGroupTotal"), false);
    return room;
}

// A group's total, or none when it cannot be summed or has no value.
struct GroupTotal {
    bool has = false;
    bool currency = false;
    Currency amount;
    double number = 0;
    QString text;
};
} // namespace

QString clsRptData::GroupCondition(const DbValue& value) const
{
    const QString field = ExpandPlaceholders(m_groupField, true);
    QString test;
    if (value.isNull())
        test = field + QStringLiteral(" IS NULL");
    else if (value.type() == DbValue::Type::Text)
        test = field + QStringLiteral(" = ") + db_Quote(value.toString());
    else // a number compares as a number also where the field is an expression
        test = field + QStringLiteral(" = ") + (value.type() == DbValue::Type::Boolean
                                                    ? QString::number(value.toInt64())
                                                    : value.toString());
    return (m_sqlFilter.isEmpty() ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + test +
           QLatin1Char(')');
}

void clsRptData::ShowTable(PrintingControl& vp)
{
    const bool grouping = m_sqlQuery.isEmpty() && !m_groupField.isEmpty();
    QList<DbValue> groups{DbValue()};
    QStringList groupNames{QString()};
    if (grouping) {
        groups.clear();
        groupNames.clear();
        QString sql = QStringLiteral("SELECT DISTINCT ") + m_groupField + QStringLiteral(" FROM ") + m_sqlTables;
        if (!m_sqlFilter.isEmpty())
            sql += QStringLiteral(" WHERE ") + m_sqlFilter;
        sql += QStringLiteral(" ORDER BY ") + m_groupField;
        RecordsetPtr rs;
        const int count = m_statements.open(rs, db_RewriteUserSql(ExpandPlaceholders(sql, true)), StatementSource());
        if (m_statements.lastRefused())
            return;
        if (count > 0) {
            for (; !rs->IsEOF(); rs->MoveNext()) {
                // The value as stored, so the group condition finds its rows; a missing value is
                // a group of its own with an empty heading.
                const Field field = rs->field(0);
                groups.append(field.kind() == FieldKind::Date && !field.isNull() ? DbValue(field.toString())
                                                                                  : field.value());
                groupNames.append(field.toString());
            }
        }
        db_CloseRecordset(rs);
    }
    const int n = int(groups.size());
    const QString heading =
        ExpandPlaceholders(grouping ? QStringLiteral("Selected ") + m_groupDesc + QStringLiteral(" = %GROUPNAME%")
                                    : m_headText);
    QString totalText;
    if (!m_totalField.isEmpty())
        totalText = ExpandPlaceholders(!m_footText.isEmpty() ? m_footText
                                                             : QStringLiteral("Total ") + m_totalDesc +
                                                                   QStringLiteral(" = %GROUPTOTAL%"));
    const bool grandTotalFollows = !m_totalField.isEmpty() && n >= 2 && m_showGrandTotal && m_sqlQuery.isEmpty();
    vp.StyleApply(QStringLiteral("Table"));
    bool noRecords = true;
    bool haveLayout = false;
    ColumnLayout layout;
    bool anyTotal = false;
    bool grandCurrency = false;
    Currency grandAmount;
    double grandNumber = 0;
    for (int k = 0; k < n; ++k) {
        if (k > 0)
            vp.Paragraph(QString());
        const QString condition = grouping ? GroupCondition(groups[k]) : QString();
        RecordsetPtr rs;
        const int count = m_statements.open(rs, db_RewriteUserSql(Statement(condition)), StatementSource());
        if (m_statements.lastRefused())
            return;
        if (count > 0) {
            noRecords = false;
            if (k > 0 && m_lineBetween)
                prv_DrawSepLine(vp, QStringLiteral("-"), false);
            if (!heading.isEmpty()) {
                PrintTableHeading(vp, grouping ? QString(heading).replace(QLatin1String("%GROUPNAME%"),
                                                                          groupNames[k], Qt::CaseInsensitive)
                                               : heading);
                vp.StyleApply(QStringLiteral("Table"));
            }
            // The layout comes from the first group that has rows, so a first group without rows
            // does not leave the later ones without columns.
            if (!haveLayout) {
                layout = columnLayout(vp, *rs, m_tableUnits);
                haveLayout = true;
            }
            const QList<QStringList> body = bodyColumns(*rs);
            const double keptAfter = roomAfterGroup(vp, !totalText.isEmpty(), k == n - 1 && grandTotalFollows);
            vp.StyleApply(QStringLiteral("Table"));
            vp.StartTable();
            vp.AddTableArray(layout.format, layout.header, body);
            vp.KeepTableEndWithNext(keptAfter);
            vp.SetTableBorder(7);
            ApplyTableOptions(vp, m_tableColBold, m_tableAlignCurrency, m_tableBorder, m_run.ColWrap);
            ApplyHeaderRowLook(vp);
            vp.EndTable();
        }
        db_CloseRecordset(rs);

        GroupTotal total;
        const bool summed = !m_totalField.isEmpty() && !noRecords && m_sqlQuery.isEmpty();
        if (summed) {
            // The summed column itself rides along, so a sum of amounts is known as an amount:
            // the database gives an aggregate no declared type of its own.
            QString sql = QStringLiteral("SELECT SUM(") + m_totalField + QStringLiteral(") AS Total, ") +
                          m_totalField + QStringLiteral(" AS TotalKind FROM ") + m_sqlTables;
            if (!m_sqlFilter.isEmpty())
                sql += QStringLiteral(" WHERE ") + m_sqlFilter;
            sql = ExpandPlaceholders(sql, true) + condition;
            RecordsetPtr sum;
            if (m_statements.open(sum, db_RewriteUserSql(sql), StatementSource()) > 0 && !sum->field(0).isNull() &&
                sum->field(0).value().isNumber()) {
                total.has = true;
                total.currency = sum->field(1).kind() == FieldKind::Currency;
                if (total.currency) {
                    total.amount = sum->field(0).toCurrency();
                    total.text = Format(total.amount, MoneyFormat);
                    grandAmount = grandAmount + total.amount;
                } else {
                    total.number = sum->field(0).toDouble();
                    total.text = sum->field(0).toString();
                    grandNumber += total.number;
                }
                grandCurrency = total.currency;
                anyTotal = true;
            }
            db_CloseRecordset(sum);
        }
        // A total that cannot be summed prints no total line; with a query of its own the line
        // stands without a number.
        if (!totalText.isEmpty() && !noRecords && (!summed || total.has)) {
            vp.StyleApply(QStringLiteral("TableGroupTotal"));
            vp.Paragraph(QString(totalText).replace(QLatin1String("%GROUPTOTAL%"), total.text, Qt::CaseInsensitive));
            vp.StyleApply(QStringLiteral("Table"));
        }
    }
    if (noRecords)
        PrintNoRecords(vp);
    if (grandTotalFollows && anyTotal) {
        vp.StyleApply(QStringLiteral("TinyText"));
        vp.Paragraph(QString());
        vp.SetPenWidth(1);
        vp.SetPenColor(GrandTotalRule);
        vp.DrawLine(vp.MarginLeft(), vp.CurrentY(), vp.MarginLeft() + layout.width, vp.CurrentY());
        vp.SetPenColor(0);
        vp.StyleApply(QStringLiteral("TableGroupTotal"));
        const QString grand = grandCurrency ? Format(grandAmount, MoneyFormat) : FormatGeneral(grandNumber);
        vp.Paragraph(QStringLiteral("Grand Total ") + m_totalDesc + QStringLiteral(" = ") + grand);
        vp.StyleApply(QStringLiteral("Table"));
    }
}
