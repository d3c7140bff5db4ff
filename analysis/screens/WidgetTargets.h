#pragma once
// The analysis engines draw on grid and chart targets; these adapters put what they draw on the
// suite's grid and on a chart view.
#include "ChartTarget.h"
#include "GridTarget.h"

#include <QVector>

class FlexGrid;
class QChartView;

class FlexGridTarget : public GridTarget {
public:
    explicit FlexGridTarget(FlexGrid* grid) : m_grid(grid) {}
    void setRedraw(bool on) override;
    void setCols(int count) override;
    void setRows(int count) override;
    void setFixedCols(int count) override;
    void setFixedRows(int count) override;
    void setColAlignment(int col, Qt::Alignment alignment) override;
    void setFixedAlignment(int col, Qt::Alignment alignment) override;
    void setTextMatrix(int row, int col, const QString& text) override;
    void setCellBackColor(int row, int col, unsigned int colour) override;

private:
    FlexGrid* m_grid;
};

// A line chart of the data rows, one series per value column, legends as the engine names them.
class ChartViewTarget : public ChartTarget {
public:
    explicit ChartViewTarget(QChartView* view) : m_view(view) {}
    ~ChartViewTarget() override;
    void setChartData(const QVector<ChartRow>& rows) override;
    void setLegendText(int series, const QString& text) override;
    // Draws what was given; the engine calls the two setters first.
    void render();

private:
    QChartView* m_view;
    QVector<ChartRow> m_rows;
    QVector<QString> m_legends;
};
