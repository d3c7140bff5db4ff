// Drawing in a text section: lines, boxes and the print position in the report's scale units,
// and the design grid that helps an author find coordinates.
#include "AllProg.h"
#include "PrintingControl.h"
#include "clsRptText.h"

#include <cmath>

namespace {
constexpr int GridMinimumScale = 20;
constexpr qint32 LightGrey = 192 + 256 * 192 + 65536 * 192;
constexpr qint32 Grey = 128 + 256 * 128 + 65536 * 128;

bool isDrawing(TextItem::Kind kind)
{
    using Kind = TextItem::Kind;
    return kind == Kind::DrawLine || kind == Kind::DrawBox || kind == Kind::Locate || kind == Kind::DrawGrid;
}

// Page coordinates round to whole twips, halves to the even neighbour.
double pageRound(float value)
{
    return std::nearbyint(double(value));
}

struct Units {
    float w, h, x, y;
};

Units unitsOf(const PrintingControl& vp, int scaleX, int scaleY)
{
    const float w = float(vp.PageWidth() - (vp.MarginLeft() + vp.MarginRight()));
    const float h = float(vp.PageHeight() - (vp.MarginTop() + vp.MarginBottom()));
    return {w, h, w / float(scaleX), h / float(scaleY)};
}
} // namespace

void clsRptText::ParseCoordinates(TextItem& item)
{
    QStringList pieces;
    SplitToArray(pieces, item.Text, QStringLiteral(","));
    double* const targets[] = {&item.X1, &item.Y1, &item.X2, &item.Y2};
    for (int i = 0; i < 4 && i < pieces.size(); ++i) {
        bool ok = false;
        *targets[i] = NumOrZeroInt(pieces[i], &ok);
        if (!ok)
            item.Valid = false;
    }
}

QList<ReportDefinitionProblem> clsRptText::Problems() const
{
    QList<ReportDefinitionProblem> problems = m_statements.Problems();
    for (const TextItem& item : m_items) {
        if (!isDrawing(item.ItemKind))
            continue;
        const QString line = item.Source.Member.toUpper() +
                             (item.ItemKind == TextItem::Kind::DrawGrid ? QString() : QLatin1Char('=') + item.Text);
        const int minimum = item.ItemKind == TextItem::Kind::DrawGrid ? GridMinimumScale : 1;
        if (m_run.ScaleX < minimum || m_run.ScaleY < minimum)
            problems.append({item.Source.LineNumber, line,
                             minimum == 1 ? QStringLiteral("Drawing needs a SCALE of two whole numbers above 0; "
                                                           "the item was not drawn.")
                                          : QStringLiteral("The design grid needs a SCALE of 20 or more across and "
                                                           "down; it was not drawn.")});
        else if (!item.Valid)
            problems.append({item.Source.LineNumber, line,
                             QStringLiteral("The coordinates need whole numbers separated by \",\"; the item was "
                                            "not drawn.")});
    }
    return problems;
}

bool clsRptText::ToPageCoordinates(PrintingControl& vp, TextItem& item) const
{
    // Without scale units the item is a definition error, listed by Problems, and is not drawn.
    if (m_run.ScaleX <= 0 || m_run.ScaleY <= 0 || !item.Valid)
        return false;
    const Units u = unitsOf(vp, m_run.ScaleX, m_run.ScaleY);
    const float left = float(vp.MarginLeft());
    const float top = float(vp.MarginTop());
    item.PageX1 = pageRound(float(item.X1) * u.x + left);
    item.PageY1 = pageRound(float(item.Y1) * u.y + top);
    item.PageX2 = pageRound(float(item.X2) * u.x + left);
    item.PageY2 = pageRound(float(item.Y2) * u.y + top);
    return true;
}

void clsRptText::DrawItem(PrintingControl& vp, TextItem& item)
{
    if (!ToPageCoordinates(vp, item))
        return;
    if (item.ItemKind == TextItem::Kind::Locate) {
        vp.SetCurrentX(item.PageX1);
        vp.SetCurrentY(item.PageY1);
        return;
    }
    ApplyItemAttributes(vp, item);
    if (item.ItemKind == TextItem::Kind::DrawLine)
        vp.DrawLine(item.PageX1, item.PageY1, item.PageX2, item.PageY2);
    else
        vp.DrawRectangle(item.PageX1, item.PageY1, item.PageX2, item.PageY2);
}

void clsRptText::DrawGridItem(PrintingControl& vp, const TextItem&)
{
    const int scaleX = m_run.ScaleX;
    const int scaleY = m_run.ScaleY;
    if (scaleX < GridMinimumScale || scaleY < GridMinimumScale)
        return;
    const Units u = unitsOf(vp, scaleX, scaleY);
    // As the grid was always drawn: the row interval comes from the units across, the column
    // interval from the units down.
    const int majorRows = scaleX / 20;
    const int majorCols = scaleY / 20;
    const double left = vp.MarginLeft();
    const double top = vp.MarginTop();
    vp.StyleApply(QStringLiteral("Default"));
    vp.SetBrushStyle(1);
    vp.SetFontSize(6);
    vp.SetFontName(QStringLiteral("Arial"));
    const double h = vp.TextHeight(QStringLiteral("1234"));
    const auto minorPen = [&vp] {
        vp.SetPenWidth(2);
        vp.SetPenColor(LightGrey);
    };
    const auto majorPen = [&vp] {
        vp.SetPenWidth(3);
        vp.SetPenColor(Grey);
    };
    for (int i = 0; i <= scaleY; ++i) {
        const double y = top + double(float(i) * u.y);
        if (i % majorRows != 0) {
            minorPen();
            vp.DrawLine(left, y, left + u.w, y);
        } else {
            vp.SetCurrentX(left - 200);
            vp.SetCurrentY(top + double(float(i - 1) * u.y));
            vp.Text(QString::number(i));
            majorPen();
            vp.DrawLine(left - 50, y, left + u.w, y);
        }
    }
    for (int i = 0; i <= scaleX; ++i) {
        const double x = left + double(float(i) * u.x);
        if (i % majorCols != 0) {
            minorPen();
            vp.DrawLine(x, top, x, top + u.h);
        } else {
            vp.SetCurrentX(left + double(float(i - 1) * u.x) + h);
            vp.SetCurrentY(top - 200);
            vp.SetTextAngle(2700);
            vp.Text(QString::number(i));
            majorPen();
            vp.DrawLine(x, top - 50, x, top + u.h);
        }
    }
}
