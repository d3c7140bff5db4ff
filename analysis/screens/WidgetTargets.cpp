#include "WidgetTargets.h"

#include "FlexGrid.h"
#include "GridRoutines.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

void FlexGridTarget::setRedraw(bool on)
{
    m_grid->SetRedraw(on);
}

void FlexGridTarget::setCols(int count)
{
    m_grid->SetCols(count);
}

void FlexGridTarget::setRows(int count)
{
    m_grid->SetRows(count);
}

void FlexGridTarget::setFixedCols(int count)
{
    m_grid->SetFixedCols(count);
}

void FlexGridTarget::setFixedRows(int count)
{
    m_grid->SetFixedRows(count);
}

void FlexGridTarget::setColAlignment(int col, Qt::Alignment alignment)
{
    m_grid->SetColAlignment(col, FlexGrid::codeOfAlignment(alignment));
}

void FlexGridTarget::setFixedAlignment(int col, Qt::Alignment alignment)
{
    m_grid->SetColAlignmentFixed(col, FlexGrid::codeOfAlignment(alignment));
}

void FlexGridTarget::setTextMatrix(int row, int col, const QString& text)
{
    m_grid->SetTextMatrix(row, col, text);
}

void FlexGridTarget::setCellBackColor(int row, int col, unsigned int colour)
{
    m_grid->SetCellBackColor(row, col, ColorFromBgr(colour));
}

ChartViewTarget::~ChartViewTarget() = default;

void ChartViewTarget::setChartData(const QVector<ChartRow>& rows)
{
    m_rows = rows;
    m_legends.clear();
}

void ChartViewTarget::setLegendText(int series, const QString& text)
{
    if (series < 1)
        return;
    if (m_legends.size() < series)
        m_legends.resize(series);
    m_legends[series - 1] = text;
}

void ChartViewTarget::render()
{
    auto* chart = new QChart;
    chart->setBackgroundBrush(Qt::white);
    const int seriesCount = m_rows.isEmpty() ? 0 : int(m_rows.first().values.size());
    // Rows labelled "Month 13" stand at month 13 on an axis titled "Month"; other rows are
    // numbered from 1.
    const QString month = QStringLiteral("Month ");
    bool months = !m_rows.isEmpty();
    for (const ChartRow& row : m_rows)
        months = months && row.label.startsWith(month);
    auto xOf = [&](int i) { return months ? m_rows.at(i).label.mid(month.size()).toDouble() : double(i + 1); };
    auto* axisX = new QValueAxis;
    axisX->setLabelFormat(QStringLiteral("%d"));
    if (months)
        axisX->setTitleText(month.trimmed());
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    double low = 0, high = 1;
    for (int s = 0; s < seriesCount; ++s) {
        auto* series = new QLineSeries;
        series->setName(s < m_legends.size() ? m_legends.at(s) : QString());
        for (int i = 0; i < m_rows.size(); ++i) {
            const double v = m_rows.at(i).values.value(s);
            series->append(xOf(i), v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // The placeholder of a note without a schedule is drawn in its own green.
        if (series->name() == QLatin1String("No Valid Data"))
            series->setColor(QColor(0, 150, 100));
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    if (!m_rows.isEmpty())
        axisX->setRange(xOf(0), std::max(xOf(0) + 1, xOf(int(m_rows.size()) - 1)));
    axisY->setRange(low, high);
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}
