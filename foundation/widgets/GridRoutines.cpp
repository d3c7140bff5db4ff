#include "GridRoutines.h"

#include "ColumnRule.h"
#include "ControlTags.h"
#include "FlexGrid.h"
#include "Format.h"
#include "Recordset.h"
#include "Registry.h"
#include "Twips.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHeaderView>
#include <cmath>
#include <vector>

namespace {
constexpr int kLeftCentre = 1;
constexpr int kRightCentre = 7;

bool isStoredDate(const QString& t)
{
    if (t.size() != 10 || t.at(2) != u'/' || t.at(5) != u'/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!t.at(i).isDigit())
            return false;
    }
    return true;
}

// The cell text of one value, as the fill's text form followed by its column format gives it.
QString cellText(FieldKind kind, bool threeDecimals, const Field& field)
{
    const DbValue v = field.value();
    if (v.isNull())
        return QStringLiteral(" ");
    switch (kind) {
    case FieldKind::Currency:
        return Format(v.toCurrency(), MoneyFormat);
    case FieldKind::Boolean:
        return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case FieldKind::Double:
        return Format(v.toDouble(), threeDecimals ? QStringLiteral("#.000") : QStringLiteral("#.0"));
    case FieldKind::Date: {
        // Stored dates are already "mm/dd/yyyy"; only other forms are read and rewritten.
        if (v.type() == DbValue::Type::Text) {
            QString text = v.toString();
            if (isStoredDate(text))
                return text;
        }
        const QDate d = v.toDate();
        return d.isValid() ? db_DateText(d) : v.toString();
    }
    default:
        return field.toString();
    }
}

// Sets widths from weights: columns before firstCol hidden, the rest share `share` twips, or
// keep their weight as width when share is negative. A shared width is a rule of the grid's width,
// kept by the grid so the shares follow it to its real width and through every resize.
void applyWidths(FlexGrid* grid, int firstCol, const std::vector<double>& weights, double share)
{
    if (share < 0) {
        DropColumnRule(grid);
        for (int c = 0; c < firstCol; ++c)
            grid->SetColWidth(c, 0);
        for (int c = firstCol; c < grid->Cols(); ++c)
            grid->SetColWidth(c, std::max(1, int(weights[c - firstCol])));
        return;
    }
    // share is the grid's width in twips less a margin, which stays as the width changes; the
    // columns share the visible width less that margin, so none hides behind a scroll bar.
    const double margin = double(PixelsToTwipsX(grid->width(), grid)) - share;
    SetColumnRule(grid, [firstCol, weights, margin](const QAbstractItemView* view) {
        const auto* g = static_cast<const FlexGrid*>(view);
        std::vector<int> widths;
        if (g->Cols() != firstCol + int(weights.size()))
            return widths;
        double total = 0;
        for (double w : weights)
            total += w;
        // The grid's width counts its frame and scroll bar: columns shared out of more than the
        // visible area would push the last one (often the amount) out of sight.
        // A hidden grid's visible area is not laid out yet; it is measured again once shown.
        const int visible = g->isVisible() ? g->viewport()->width() : g->width();
        const double room = std::min(double(PixelsToTwipsX(g->width(), g)) - margin,
                                     double(PixelsToTwipsX(visible, g)));
        widths.assign(size_t(firstCol), 0);
        int used = 0;
        for (double w : weights) {
            const int twips = std::max(1, int(total > 0 ? w / total * room : 0));
            widths.push_back(TwipsToPixelsX(twips, g));
            used += widths.back();
        }
        // Rounding each column to whole pixels can add a pixel or two; the last column gives them back.
        if (used > visible && widths.size() > size_t(firstCol))
            widths.back() = std::max(1, widths.back() - (used - visible));
        return widths;
    });
}

// Text widths in a font. Plain ASCII texts add up cached character widths, which a long list
// needs (shaping every cell of 100,000 rows takes seconds); other texts are measured whole.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& font) : m_metrics(font), m_exact(font)
    {
        for (int c = 32; c < 127; ++c)
            m_ascii[c] = m_metrics.horizontalAdvance(QChar(c));
    }
    int width(const QString& text) const
    {
        qreal total = 0;
        for (QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 32 || u >= 127)
                return m_exact.horizontalAdvance(text);
            total += m_ascii[u];
        }
        return int(std::lround(total));
    }

private:
    QFontMetricsF m_metrics;
    QFontMetrics m_exact;
    qreal m_ascii[128] = {};
};

bool beyondGrid(const FlexGrid* grid, int firstCol, int firstRow)
{
    return firstCol > grid->Cols() - 1 || firstRow > grid->Rows() - 1 || firstCol < 0 || firstRow < 0;
}
} // namespace

void SetGridStyle(FlexGrid* grid)
{
    if (!grid)
        return;
    grid->SetAllowBigSelection(true);
    grid->SetAllowUserResizing(0);
    grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    grid->setShowGrid(true);
    grid->setGridStyle(Qt::SolidLine);
    grid->Model()->SetBodyBackColor(Qt::white);
    grid->Model()->SetFixedBackColor(QColor(0xE0, 0xE0, 0xE0));
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    grid->setPalette(palette);
    grid->setStyleSheet(QStringLiteral(
        "QTableView { gridline-color: #C0C0C0; }"
        "QHeaderView::section { background-color: #E0E0E0; color: black; padding: 1px 3px;"
        " border: none; border-right: 1px solid #C0C0C0; border-bottom: 1px solid #C0C0C0; }"));
}

void LoadGridFromRecordset(FlexGrid* grid, Recordset& rs, bool fonts)
{
    if (!grid)
        return;
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    DropColumnRule(grid); // new columns: the caller sizes them again
    grid->SetAllowBigSelection(false);
    grid->SetAllowUserResizing(1);
    grid->SetSelectRows(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    const int cols = rs.FieldCount();
    const int records = rs.IsOpen() ? rs.RecordCount() : 0;
    const int rows = records > 0 ? records + 1 : 2;
    // Room for rows put in one by one later (GridRecordRows): the first of them would otherwise
    // move every cell of a long list into new memory.
    constexpr size_t spareRows = 128;
    GridCells cells;
    cells.reserve((size_t(rows) + spareRows) * size_t(cols));
    std::vector<FieldKind> kinds(cols);
    std::vector<bool> threeDecimals(cols);
    for (int c = 0; c < cols; ++c) {
        const FieldInfo& info = rs.fieldInfo(c);
        cells.append(info.name);
        kinds[c] = info.kind;
        threeDecimals[c] = info.name == QLatin1String("I Rate");
    }
    const size_t cellCount = size_t(rows) * size_t(cols);
    if (records > 0) {
        rs.MoveFirst();
        for (; !rs.IsEOF() && cells.size() < cellCount; rs.MoveNext()) {
            for (int c = 0; c < cols; ++c)
                cells.append(cellText(kinds[c], threeDecimals[c], rs.field(c)));
        }
    }
    cells.resize(cellCount);
    grid->Model()->Reset(rows, cols, std::move(cells));
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    for (int c = 0; c < cols; ++c)
        grid->setColumnHidden(c, false);

    if (fonts) {
        QFont body(grid->font().family());
        body.setBold(false);
        grid->setFont(body);
        QFont header(grid->FontFixed().family());
        header.setBold(true);
        grid->SetFontFixed(header);
    }
    if (records > 0) {
        for (int c = 0; c < cols; ++c) {
            grid->SetColAlignmentFixed(c, kLeftCentre);
            switch (kinds[c]) {
            case FieldKind::Currency:
                grid->SetColAlignment(c, kRightCentre);
                break;
            case FieldKind::Date:
            case FieldKind::Text:
                grid->SetColAlignment(c, kLeftCentre);
                break;
            default:
                break;
            }
        }
    }
    grid->SetRedraw(redraw);
}

std::vector<QString> GridRowTexts(const Recordset& rs)
{
    const int cols = rs.FieldCount();
    std::vector<QString> texts(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const FieldInfo& info = rs.fieldInfo(c);
        texts[size_t(c)] = cellText(info.kind, info.name == QLatin1String("I Rate"), rs.field(c));
    }
    return texts;
}

void ShowYesNo(FlexGrid* grid, int col, const QString& pattern, bool yesNo)
{
    if (!grid || col < 0 || col >= grid->Cols() || grid->Rows() < grid->FixedRows())
        return;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        const QString text = grid->TextMatrix(r, col);
        if (yesNo)
            grid->SetTextMatrix(r, col,
                                text == QLatin1String("0") ? QStringLiteral("No") : QStringLiteral("Yes"));
        else
            grid->SetTextMatrix(r, col, Format(QVariant(text), pattern));
    }
}

void AutoSizeGridColumns(FlexGrid* grid, QWidget* screen, int mode, int firstCol, int firstRow)
{
    Q_UNUSED(screen);
    if (!grid || beyondGrid(grid, firstCol, firstRow))
        return;
    SizeGridColumnsTo(grid, mode, firstCol, GridWidestTexts(grid, firstCol, firstRow));
}

std::vector<int> GridWidestTexts(FlexGrid* grid, int firstCol, int firstRow)
{
    std::vector<int> widest;
    if (!grid || beyondGrid(grid, firstCol, firstRow))
        return widest;
    const TextMeasure measure(grid->font());
    for (int c = firstCol; c < grid->Cols(); ++c) {
        int most = 0;
        for (int r = firstRow; r < grid->Rows(); ++r)
            most = std::max(most, measure.width(grid->TextMatrix(r, c)));
        widest.push_back(most);
    }
    return widest;
}

std::vector<int> GridTextWidths(FlexGrid* grid, const std::vector<QString>& texts)
{
    std::vector<int> widths(texts.size());
    if (!grid)
        return widths;
    const TextMeasure measure(grid->font());
    for (size_t i = 0; i < texts.size(); ++i)
        widths[i] = measure.width(texts[i]);
    return widths;
}

void SizeGridColumnsTo(FlexGrid* grid, int mode, int firstCol, const std::vector<int>& widest)
{
    if (!grid || firstCol < 0 || widest.size() != size_t(std::max(0, grid->Cols() - firstCol)))
        return;
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    std::vector<double> weights;
    for (const int pixels : widest)
        weights.push_back(PixelsToTwipsX(pixels, grid) + 250);
    const double share = mode == 2 ? -1.0 : double(PixelsToTwipsX(grid->width(), grid) - 80);
    applyWidths(grid, firstCol, weights, share);
    grid->SetRedraw(redraw);
}

void FitGridColumnsByLength(FlexGrid* grid, int firstCol, int firstRow)
{
    if (!grid)
        return;
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    if (!beyondGrid(grid, firstCol, firstRow)) {
        std::vector<double> weights;
        for (int c = firstCol; c < grid->Cols(); ++c) {
            qsizetype longest = 1;
            for (int r = firstRow; r < grid->Rows(); ++r)
                longest = std::max(longest, grid->TextMatrix(r, c).size());
            weights.push_back(double(longest));
        }
        applyWidths(grid, firstCol, weights, double(PixelsToTwipsX(grid->width(), grid)));
    }
    grid->SetRedraw(redraw);
}

void ShadeGridRow(FlexGrid* grid, int col, int row, const QColor& color)
{
    if (!grid || row < 0 || row >= grid->Rows() || col < 0 || col >= grid->Cols())
        return;
    grid->SetCellBackColor(row, col, color);
}

QColor ColorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString GridColumnsValueName(const FlexGrid* grid)
{
    const QString tag = Tag(grid);
    return QStringLiteral("ColData_") + (tag.isEmpty() ? grid->objectName() : tag);
}

void SaveGridColumns(FlexGrid* grid)
{
    if (!grid || grid->Rows() == 0 || grid->Cols() == 0)
        return;
    QStringList widths;
    for (int c = 0; c < grid->Cols(); ++c)
        widths << QString::number(grid->ColWidth(c));
    RegSetString(RegKey::GridInfo, GridColumnsValueName(grid), widths.join(u','));
}

void LoadGridColumns(FlexGrid* grid)
{
    if (!grid || grid->Rows() == 0 || grid->Cols() == 0)
        return;
    const QString stored = RegGetString(RegKey::GridInfo, GridColumnsValueName(grid), QString());
    if (stored.trimmed().isEmpty())
        return;
    const QStringList widths = stored.split(u',');
    // A different count means the view's query changed since: the widths no longer fit.
    if (widths.size() != grid->Cols())
        return;
    DropColumnRule(grid);
    for (int c = 0; c < grid->Cols(); ++c)
        grid->SetColWidth(c, widths.at(c).trimmed().toInt());
}
