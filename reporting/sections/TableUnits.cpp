#include "TableUnits.h"

#include "Database.h"
#include "Preferences.h"
#include "PrintingControl.h"
#include "ReportRunner.h"
#include "SectionOutput.h"
#include "TextMeasure.h"

#include <cmath>

namespace {
// A column of text that may wrap takes no more than an inch and a quarter.
constexpr double WrappedColumnWidth = 1800;
// The least padding of a cell, on each side (as the table layout keeps it).
constexpr double LeastCellPadding = 60;

// Widens a column's need to a text: whole on one line, or where it wraps at its blanks no more
// than the wrapped width, and never narrower than its widest word.
void widen(double& need, const QString& text, const PageFont& font, bool wraps)
{
    const double width = TextMeasure::width(text, font);
    need = qMax(need, wraps && text.contains(QLatin1Char(' '))
                          ? qMax(qMin(width, WrappedColumnWidth), TextMeasure::widestWord(text, font))
                          : width);
}
} // namespace

QString TableUnitsOfQuery(const QString& sql)
{
    PrintingControl vp;
    ReportRunner::DefineStyles(vp);
    vp.StyleApply(QStringLiteral("Table"));
    const PageFont font = vp.Font();
    PageFont bold = font;
    bold.Bold = true;
    const double padding = 2 * qMax(LeastCellPadding, qMax(vp.IndentLeft(), vp.IndentRight())) +
                           TextMeasure::width(QStringLiteral(")"), font);

    RecordsetPtr rs;
    if (db_OpenRecordset(rs, db_RewriteUserSql(sql), {}, true) < 0 || !rs || rs->FieldCount() < 1) {
        db_CloseRecordset(rs);
        return QString();
    }
    QList<double> needs(rs->FieldCount(), 0.0);
    for (int c = 0; c < rs->FieldCount(); ++c)
        widen(needs[c], rs->fieldInfo(c).name, bold, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        for (int c = 0; c < rs->FieldCount(); ++c)
            widen(needs[c], RecordValueText(rs->field(c)), font, ColWrap);
    }
    db_CloseRecordset(rs);
    QStringList units;
    for (double need : needs)
        units.append(QString::number(qint64(std::ceil((need + padding) / 20))));
    return units.join(QLatin1Char(','));
}
