#include "GridModel.h"

#include <QDate>
#include <algorithm>
#include <numeric>
#include <optional>

namespace {
const Qt::Alignment kDefaultAlign = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kGeneralAlign = Qt::Alignment();

std::optional<double> numberOf(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.size() > 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    t.remove(u',');
    t.remove(u'$');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<QDate> dateOf(const QString& text)
{
    if (text.size() < 8 || text.size() > 10)
        return std::nullopt;
    const QDate d = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// -1, 0, 1 for a before, equal to, after b.
int compareCells(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? -1 : 1);
    if (const auto na = numberOf(a)) {
        if (const auto nb = numberOf(b))
            return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    }
    if (const auto da = dateOf(a)) {
        if (const auto db = dateOf(b))
            return *da < *db ? -1 : (*da > *db ? 1 : 0);
    }
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), m_fixedBack(0xE0, 0xE0, 0xE0)
{
    reshape(m_rows, m_cols);
}

void GridModel::reshape(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (cols != m_cols) {
        GridCells cells;
        cells.reserve(size_t(rows) * cols);
        const int keepRows = std::min(rows, m_rows);
        const int keepCols = std::min(cols, m_cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells.append(r < keepRows && c < keepCols ? m_cells.text(at(r, c)) : QString());
        m_cells = std::move(cells);
    } else {
        m_cells.resize(size_t(rows) * cols);
    }
    m_rows = rows;
    m_cols = cols;
    m_rowData.resize(rows, 0);
    m_align.resize(cols, kGeneralAlign);
    m_alignFixed.resize(cols, kDefaultAlign);
    for (auto it = m_colours.begin(); it != m_colours.end();) {
        const int r = int(it.key() >> 32);
        const int c = int(quint32(it.key()));
        it = (r >= rows || c >= cols) ? m_colours.erase(it) : std::next(it);
    }
    m_fixedRows = std::min(m_fixedRows, rows);
    m_fixedCols = std::min(m_fixedCols, cols);
}

void GridModel::SetRows(int rows)
{
    beginResetModel();
    reshape(rows, m_cols);
    endResetModel();
}

void GridModel::SetCols(int cols)
{
    beginResetModel();
    reshape(m_rows, cols);
    endResetModel();
}

void GridModel::SetFixedRows(int fixedRows)
{
    beginResetModel();
    m_fixedRows = std::clamp(fixedRows, 0, m_rows);
    endResetModel();
}

void GridModel::SetFixedCols(int fixedCols)
{
    m_fixedCols = std::clamp(fixedCols, 0, m_cols);
    if (m_cols > 0 && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), {Qt::BackgroundRole});
}

QString GridModel::TextMatrix(int row, int col) const
{
    return inRange(row, col) ? m_cells.text(at(row, col)) : QString();
}

void GridModel::SetTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col))
        return;
    m_cells.set(at(row, col), text);
    if (row < m_fixedRows) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex i = index(row - m_fixedRows, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

void GridModel::Reset(int rows, int cols, std::vector<QString> cells)
{
    Reset(rows, cols, cells.size() == size_t(std::max(rows, 0)) * size_t(std::max(cols, 0)) ? GridCells(cells)
                                                                                             : GridCells());
}

void GridModel::Reset(int rows, int cols, GridCells cells)
{
    beginResetModel();
    m_colours.clear();
    m_cells = GridCells();
    m_rows = 0;
    m_cols = cols;
    reshape(rows, cols);
    if (cells.size() == m_cells.size())
        m_cells = std::move(cells);
    std::fill(m_rowData.begin(), m_rowData.end(), 0);
    endResetModel();
}

void GridModel::Clear()
{
    beginResetModel();
    m_cells.clear();
    std::fill(m_rowData.begin(), m_rowData.end(), 0);
    m_colours.clear();
    endResetModel();
}

void GridModel::InsertRow(int row, std::vector<QString> texts)
{
    if (row < m_fixedRows || row > m_rows || texts.size() != size_t(m_cols))
        return;
    const int at0 = row - m_fixedRows;
    beginInsertRows(QModelIndex(), at0, at0);
    m_cells.insertEmpty(at(row, 0), texts.size());
    for (int c = 0; c < m_cols; ++c)
        m_cells.set(at(row, c), texts[size_t(c)]);
    m_rowData.insert(m_rowData.begin() + row, 0);
    ++m_rows;
    shiftColours(row, 1);
    endInsertRows();
}

void GridModel::RemoveRow(int row)
{
    if (row < m_fixedRows || row >= m_rows)
        return;
    const int at0 = row - m_fixedRows;
    beginRemoveRows(QModelIndex(), at0, at0);
    m_cells.erase(at(row, 0), at(row + 1, 0));
    m_rowData.erase(m_rowData.begin() + row);
    --m_rows;
    shiftColours(row, -1);
    endRemoveRows();
}

void GridModel::SetRowTexts(int row, std::vector<QString> texts)
{
    if (row < m_fixedRows || row >= m_rows || texts.size() != size_t(m_cols) || m_cols == 0)
        return;
    for (int c = 0; c < m_cols; ++c)
        m_cells.set(at(row, c), texts[size_t(c)]);
    // Cell by cell: a view repaints a changed range whole, but a single cell only where it shows.
    for (int c = 0; c < m_cols; ++c) {
        const QModelIndex i = index(row - m_fixedRows, c);
        emit dataChanged(i, i, {Qt::DisplayRole, Qt::TextAlignmentRole});
    }
}

void GridModel::shiftColours(int fromRow, int by)
{
    if (m_colours.isEmpty())
        return;
    QHash<qint64, QColor> colours;
    for (auto it = m_colours.cbegin(); it != m_colours.cend(); ++it) {
        const int r = int(it.key() >> 32);
        const int c = int(quint32(it.key()));
        if (r < fromRow)
            colours.insert(it.key(), it.value());
        else if (by > 0 || r > fromRow)
            colours.insert(colourKey(r + by, c), it.value());
    }
    m_colours = std::move(colours);
}

Qt::Alignment GridModel::ColAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_align[col] : kGeneralAlign;
}

void GridModel::SetColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_align[col] = alignment;
    if (rowCount() > 0)
        emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
}

Qt::Alignment GridModel::ColAlignmentFixed(int col) const
{
    return col >= 0 && col < m_cols ? m_alignFixed[col] : kDefaultAlign;
}

void GridModel::SetColAlignmentFixed(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignFixed[col] = alignment;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

QColor GridModel::CellBackColor(int row, int col) const
{
    return m_colours.value(colourKey(row, col));
}

void GridModel::SetCellBackColor(int row, int col, const QColor& color)
{
    if (!inRange(row, col))
        return;
    if (color.isValid())
        m_colours.insert(colourKey(row, col), color);
    else
        m_colours.remove(colourKey(row, col));
    if (row >= m_fixedRows) {
        const QModelIndex i = index(row - m_fixedRows, col);
        emit dataChanged(i, i, {Qt::BackgroundRole});
    }
}

void GridModel::SetFixedBackColor(const QColor& color)
{
    m_fixedBack = color;
}

void GridModel::SetBodyBackColor(const QColor& color)
{
    m_bodyBack = color;
}

qint32 GridModel::RowData(int row) const
{
    return row >= 0 && row < m_rows ? m_rowData[row] : 0;
}

void GridModel::SetRowData(int row, qint32 id)
{
    if (row >= 0 && row < m_rows)
        m_rowData[row] = id;
}

void GridModel::Sort(int col, bool ascending)
{
    if (col < 0 || col >= m_cols || m_rows - m_fixedRows < 2)
        return;
    std::vector<int> order(m_rows - m_fixedRows);
    std::iota(order.begin(), order.end(), m_fixedRows);
    std::vector<QString> keys(m_rows);
    for (int r = m_fixedRows; r < m_rows; ++r)
        keys[r] = m_cells.text(at(r, col));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compareCells(keys[a], keys[b]);
        return ascending ? c < 0 : c > 0;
    });
    keys = {};
    beginResetModel();
    GridCells cells;
    cells.reserve(m_cells.size());
    std::vector<qint32> rowData(m_rowData);
    std::vector<int> newRowOf(m_rows);
    std::iota(newRowOf.begin(), newRowOf.end(), 0);
    for (int r = 0; r < m_fixedRows; ++r)
        for (int c = 0; c < m_cols; ++c)
            cells.append(m_cells.text(at(r, c)));
    for (size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        const int to = m_fixedRows + int(i);
        newRowOf[from] = to;
        rowData[to] = m_rowData[from];
        for (int c = 0; c < m_cols; ++c)
            cells.append(m_cells.text(at(from, c)));
    }
    QHash<qint64, QColor> colours;
    for (auto it = m_colours.cbegin(); it != m_colours.cend(); ++it)
        colours.insert(colourKey(newRowOf[int(it.key() >> 32)], int(quint32(it.key()))), it.value());
    m_cells = std::move(cells);
    m_rowData = std::move(rowData);
    m_colours = std::move(colours);
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows - m_fixedRows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row() + m_fixedRows;
    const int col = index.column();
    if (!inRange(row, col))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_cells.text(at(row, col));
    case Qt::TextAlignmentRole:
        if (m_align[col] == kGeneralAlign) {
            const QString text = m_cells.text(at(row, col));
            return QVariant::fromValue(Qt::AlignVCenter | (numberOf(text) ? Qt::AlignRight : Qt::AlignLeft));
        }
        return QVariant::fromValue(m_align[col]);
    case Qt::BackgroundRole: {
        const auto it = m_colours.constFind(colourKey(row, col));
        if (it != m_colours.cend())
            return it.value();
        if (col < m_fixedCols)
            return m_fixedBack;
        return m_bodyBack.isValid() ? QVariant(m_bodyBack) : QVariant();
    }
    case Qt::UserRole:
        return m_rowData[row];
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return QVariant();
    if (role == Qt::DisplayRole) {
        QStringList lines;
        for (int r = 0; r < m_fixedRows; ++r)
            lines << m_cells.text(at(r, section));
        return lines.join(u'\n');
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignFixed[section]);
    return QVariant();
}
