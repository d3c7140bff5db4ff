#pragma once
// The table model under the suite's grid: a rectangle of cell texts, with fixed rows shown as the
// header, per-column alignment, sparse cell colours and one record id per row. Cells are held in
// one GridCells block so that a long list costs a few bytes per cell and fills in one pass.
#include "GridCells.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>
#include <vector>

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    // Grid-wide shape; rows and columns count the fixed ones too. Growing keeps what is there.
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int fixedCols);

    // Cell text by grid row and column (row 0 is the first fixed row); out of range reads "".
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    // Replaces every cell: rows × cols texts in row order; the row data are cleared to 0.
    void Reset(int rows, int cols, std::vector<QString> cells);
    void Reset(int rows, int cols, GridCells cells);
    // Clears every text, colour and row id, keeping the shape.
    void Clear();

    // One body row put in before grid row `row` (Rows() appends), taken out, or given new texts
    // (cols of them). Views keep their selection and current cell on the rows that stay; colours
    // and row ids move with their rows, a new row has none.
    void InsertRow(int row, std::vector<QString> texts);
    void RemoveRow(int row);
    void SetRowTexts(int row, std::vector<QString> texts);

    // Body-cell alignment of a column, and the alignment of its fixed (header) cells. An empty
    // alignment is the grid's general one: figures to the right, other texts to the left.
    Qt::Alignment ColAlignment(int col) const;
    void SetColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment ColAlignmentFixed(int col) const;
    void SetColAlignmentFixed(int col, Qt::Alignment alignment);

    // Background of one cell; an invalid colour returns the cell to the grid's colour.
    QColor CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, const QColor& color);
    void SetFixedBackColor(const QColor& color);
    // Background of body cells that have no colour of their own (invalid: the view's).
    void SetBodyBackColor(const QColor& color);

    // The record id carried by a row (0 when none).
    qint32 RowData(int row) const;
    void SetRowData(int row, qint32 id);

    // Sorts the body rows by the texts of one column, stably: numbers as numbers (amounts in
    // parentheses negative), "mm/dd/yyyy" dates as dates, other texts without regard to case;
    // empty cells first when ascending. Row ids and colours move with their rows.
    void Sort(int col, bool ascending);

    // Model rows are the body rows: model row r is grid row r + FixedRows().
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool inRange(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    qsizetype at(int row, int col) const { return qsizetype(row) * m_cols + col; }
    static qint64 colourKey(int row, int col) { return (qint64(row) << 32) | quint32(col); }
    void reshape(int rows, int cols);
    void shiftColours(int fromRow, int by); // rows from fromRow move by `by`; a removed row's go

    int m_rows = 2;
    int m_cols = 2;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    GridCells m_cells;
    std::vector<qint32> m_rowData;
    std::vector<Qt::Alignment> m_align;
    std::vector<Qt::Alignment> m_alignFixed;
    QHash<qint64, QColor> m_colours;
    QColor m_fixedBack;
    QColor m_bodyBack;
};
