#include "TableUnits.h"

#include "Database.h"
#include "PrintingControl.h"
#include "ReportCatalog.h"
#include "ReportRunner.h"
#include "ReportWriter.h"
#include "SectionOutput.h"
#include "TextMeasure.h"

#include <cmath>

namespace {
// The least padding of a cell, on each side (as the table layout keeps it).
constexpr double LeastCellPadding = 60;

struct ColumnNeed {
    double whole = 0; // every text on one line
    double least = 0; // texts with blanks down to their widest word, the others whole
};

// A text with blanks may give up width: where data wraps in grids it wraps at its blanks, where it
// does not it is cut at its cell, so neither way does a long text take the amounts' and dates' room.
void widen(ColumnNeed& need, const QString& text, const PageFont& font, bool wraps)
{
    const double width = TextMeasure::width(text, font);
    need.whole = qMax(need.whole, width);
    need.least = qMax(need.least, wraps && text.contains(QLatin1Char(' ')) ? TextMeasure::widestWord(text, font) : width);
}

// The widths given to the columns: what they need whole when it fits, else the columns of texts
// with blanks share what the others leave in proportion to what wrapping takes from them.
QList<double> fittedWidths(const QList<ColumnNeed>& needs, double printable)
{
    double whole = 0;
    double least = 0;
    for (const ColumnNeed& need : needs) {
        whole += need.whole;
        least += need.least;
    }
    QList<double> widths;
    const double spare = printable - least;
    for (const ColumnNeed& need : needs) {
        if (whole <= printable)
            widths.append(need.whole);
        else if (spare <= 0)
            widths.append(need.least);
        else
            widths.append(need.least + spare * (need.whole - need.least) / (whole - least));
    }
    return widths;
}
} // namespace

QString TableUnitsOfQuery(const QString& sql, int reportIndex)
{
    PrintingControl vp;
    if (const ReportCatalogEntry* entry = ReportCatalogAt(reportIndex))
        vp.SetOrientation(entry->Orientation);
    const double printable = vp.PageWidth() - ReportMargins::Left() - ReportMargins::Right();
    ReportRunner::DefineStyles(vp);
    vp.StyleApply(QStringLiteral("Table"));
    const PageFont font = vp.Font();
    PageFont bold = font;
    bold.Bold = true;
    const double padding = 2 * qMax(LeastCellPadding, qMax(vp.IndentLeft(), vp.IndentRight())) +
                           TextMeasure::width(QStringLiteral(")"), font);

    // Run as the report will run it: read-only, so a statement it refuses changes nothing here.
    RecordsetPtr rs;
    if (db_OpenReadOnly(rs, db_RewriteUserSql(sql)) < 0 || !rs || rs->FieldCount() < 1) {
        db_CloseRecordset(rs);
        return QString();
    }
    QList<ColumnNeed> needs(rs->FieldCount());
    for (int c = 0; c < rs->FieldCount(); ++c)
        widen(needs[c], rs->fieldInfo(c).name, bold, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        for (int c = 0; c < rs->FieldCount(); ++c)
            widen(needs[c], RecordValueText(rs->field(c)), font, true);
    }
    db_CloseRecordset(rs);
    for (ColumnNeed& need : needs) {
        need.whole += padding;
        need.least += padding;
    }
    QStringList units;
    for (double width : fittedWidths(needs, printable))
        units.append(QString::number(qint64(std::ceil(width / 20))));
    return units.join(QLatin1Char(','));
}

bool WriteScratchTableReport(const QString& title, const QString& subTitle, const QString& sql, QString* why)
{
    // The scratch definition runs as the catalogue's first entry.
    return WriteScratchReport(title, subTitle, sql, why, TableUnitsOfQuery(sql, 1));
}
