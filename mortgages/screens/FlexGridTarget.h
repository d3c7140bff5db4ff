#pragma once
// The schedules fill the suite's grid through this adapter.
#include "FlexGrid.h"
#include "GridRoutines.h"
#include "GridTarget.h"

class FlexGridTarget : public GridTarget {
public:
    explicit FlexGridTarget(FlexGrid* grid) : m_grid(grid) {}
    void setRedraw(bool on) override { m_grid->SetRedraw(on); }
    void setCols(int count) override { m_grid->SetCols(count); }
    void setRows(int count) override { m_grid->SetRows(count); }
    void setFixedCols(int count) override { m_grid->SetFixedCols(count); }
    void setFixedRows(int count) override { m_grid->SetFixedRows(count); }
    void setColAlignment(int col, Qt::Alignment alignment) override
    {
        m_grid->SetColAlignment(col, FlexGrid::codeOfAlignment(alignment));
    }
    void setFixedAlignment(int col, Qt::Alignment alignment) override
    {
        m_grid->SetColAlignmentFixed(col, FlexGrid::codeOfAlignment(alignment));
    }
    void setTextMatrix(int row, int col, const QString& text) override { m_grid->SetTextMatrix(row, col, text); }
    void setCellBackColor(int row, int col, unsigned int colour) override
    {
        m_grid->SetCellBackColor(row, col, ColorFromBgr(colour));
    }

private:
    FlexGrid* m_grid;
};
