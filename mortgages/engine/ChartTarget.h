#pragma once
// What the schedules need of a chart control: a data table and legend texts. The screens hand in
// an adapter over their chart.
#include <QString>
#include <QVector>

struct ChartRow {
    QString label;          // names the category
    QVector<double> values; // values[n - 1] is series n
};

class ChartTarget {
public:
    virtual ~ChartTarget() = default;
    // Replaces the whole data.
    virtual void setChartData(const QVector<ChartRow>& rows) = 0;
    // Series numbered from 1.
    virtual void setLegendText(int series, const QString& text) = 0;
};
