#pragma once
// The suite's grid: a table view over a GridModel, offering what the grid routines use (rows and
// columns with fixed rows, cell texts, column widths in twips and alignment by code, cell colours,
// sorting, a record id per row). Row heights are fixed, so a long list costs nothing to lay out.
#include "GridModel.h"

#include <QTableView>

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    GridModel* Model() const { return m_model; }

    int Rows() const { return m_model->Rows(); }
    int Cols() const { return m_model->Cols(); }
    void SetRows(int rows) { m_model->SetRows(rows); }
    void SetCols(int cols) { m_model->SetCols(cols); }
    int FixedRows() const { return m_model->FixedRows(); }
    void SetFixedRows(int fixedRows);
    int FixedCols() const { return m_model->FixedCols(); }
    void SetFixedCols(int fixedCols) { m_model->SetFixedCols(fixedCols); }

    QString TextMatrix(int row, int col) const { return m_model->TextMatrix(row, col); }
    void SetTextMatrix(int row, int col, const QString& text) { m_model->SetTextMatrix(row, col, text); }
    qint32 RowData(int row) const { return m_model->RowData(row); }
    void SetRowData(int row, qint32 id) { m_model->SetRowData(row, id); }
    QColor CellBackColor(int row, int col) const { return m_model->CellBackColor(row, col); }
    void SetCellBackColor(int row, int col, const QColor& c) { m_model->SetCellBackColor(row, col, c); }
    // Empties every cell and forgets colours and row ids; the shape stays.
    void Clear() { m_model->Clear(); }

    // The current cell in grid rows (fixed rows counted); -1 when there is none.
    int Row() const;
    int Col() const;
    void SetRow(int row);
    void SetCol(int col);

    // The row the user selected (by click or key; a program by SetRow) and the grid shows
    // highlighted, in grid rows; -1 when there is none. A current cell alone is no selection, nor
    // is a column or several rows highlighted at once. Every refill clears it.
    int SelectedRow() const;

    // Column width in twips; 0 hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // Alignment by the grid's codes: 0-2 left (top, centre, bottom), 3-5 centre, 6-8 right, 9 general.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int code);
    int ColAlignmentFixed(int col) const;
    void SetColAlignmentFixed(int col, int code);

    // Width of the grid's visible area in twips.
    int WidthTwips() const;

    // Redrawing switched off while a routine fills or sizes the grid. The grid keeps its own flag:
    // Qt also turns painting off for a while (a tab page being switched), and a routine that saved
    // that passing state and put it back would leave the grid unpainted for good.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool on);

    // Sorts the body rows by one column (see GridModel::Sort).
    void Sort(int col, bool ascending) { m_model->Sort(col, ascending); }
    // A click on a header cell sorts by that column, a second click the other way round.
    void SetSortOnHeaderClick(bool on) { m_sortOnHeaderClick = on; }
    // Shows the sort arrow on the header of that column (-1: none).
    void ShowSortArrow(int col, bool ascending);

    // 0 the user cannot resize columns, 1 (or more) columns can be resized.
    void SetAllowUserResizing(int mode);
    int AllowUserResizing() const { return m_allowUserResizing; }
    // True: a click on a header cell selects the whole column.
    void SetAllowBigSelection(bool on);
    bool AllowBigSelection() const { return m_allowBigSelection; }
    // True: selection and the current row cover whole rows.
    void SetSelectRows(bool on);

    QFont FontFixed() const;
    void SetFontFixed(const QFont& font);

    static Qt::Alignment alignmentOfCode(int code);
    static int codeOfAlignment(Qt::Alignment alignment);

signals:
    // SelectedRow() has changed: another row, none, or the same record moved to another row.
    void SelectedRowChanged(int row);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void headerClicked(int section);
    void noteSelectedRow();

    GridModel* m_model;
    int m_allowUserResizing = 0;
    bool m_allowBigSelection = true;
    bool m_sortOnHeaderClick = false;
    int m_sortedColumn = -1;
    bool m_sortedAscending = true;
    bool m_redraw = true;
    int m_selectedRow = -1;
};
