#pragma once
// The suite's chart: a data table of labelled rows with one column per series, drawn on Qt Charts
// in one of the chart type numbers the screens store. Three-dimensional types are drawn as their
// flat forms, steps as lines with each point doubled, a combination as bars with lines over them.
// The mortgage and depreciation screens and the analyses all draw through it.
#include "ChartTarget.h"

#include <QChartView>
#include <QColor>
#include <QMap>
#include <QString>
#include <QVector>

class ChartControl : public QChartView, public ChartTarget {
    Q_OBJECT
public:
    // The chart type numbers.
    enum Type {
        Bar3d = 0,
        Bar2d = 1,
        Line3d = 2,
        Line2d = 3,
        Area3d = 4,
        Area2d = 5,
        Step3d = 6,
        Step2d = 7,
        Combination3d = 8,
        Combination2d = 9,
        Pie2d = 14,
    };
    // What a type number is drawn as.
    enum class Kind { Bar, Line, Area, Step, Combination, Pie };
    // Numbers that are none of the above are drawn as a flat bar chart.
    static Kind KindOfType(int chartType);

    explicit ChartControl(QWidget* parent = nullptr);

    // Replaces the whole data; series n is values[n - 1] of every row.
    void setChartData(const QVector<ChartRow>& rows) override;
    void setLegendText(int series, const QString& text) override;
    const QVector<ChartRow>& ChartData() const { return m_rows; }
    QString LegendText(int series) const { return m_legendTexts.value(series); }

    // Redrawn in the new type at once (also before any data).
    void SetChartType(int chartType);
    int ChartType() const { return m_chartType; }
    void SetShowLegend(bool shown);
    bool ShowLegend() const { return m_showLegend; }
    // Off while the data is replaced; switching it on draws once.
    void SetRedraw(bool on);
    bool Redraw() const { return m_redraw; }
    void SetBackdropColor(int red, int green, int blue);
    QColor BackdropColor() const { return m_backdrop; }
    // Label format of the value axes (1 and 2), in the formatter's patterns ("#,###").
    void SetValueAxisFormat(int axis, const QString& pattern);
    QString ValueAxisFormat(int axis) const { return m_axisFormats.value(axis); }

    // How often the chart was drawn (tests see the redraw switch hold).
    int DrawCount() const { return m_drawCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // How many category labels the width has room for.
    int labelsThatFit() const;
    QString seriesName(int series) const;
    int seriesCount() const;

    QVector<ChartRow> m_rows;
    QMap<int, QString> m_legendTexts;
    QMap<int, QString> m_axisFormats;
    int m_chartType = Bar2d;
    bool m_showLegend = true;
    bool m_redraw = true;
    QColor m_backdrop = Qt::white;
    int m_drawCount = 0;
    int m_labelCount = 0;
};
