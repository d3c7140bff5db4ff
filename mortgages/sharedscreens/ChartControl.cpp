#include "ChartControl.h"

#include "Format.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <algorithm>
#include <cmath>

namespace {
// A step of 1, 2 or 5 times a power of ten that gives about five intervals over the span.
double niceStep(double span)
{
    if (span <= 0)
        return 1;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power)
            return factor * power;
    }
    return 10 * power;
}
} // namespace

ChartControl::Kind ChartControl::KindOfType(int chartType)
{
    switch (chartType) {
    case Bar3d:
    case Bar2d:
        return Kind::Bar;
    case Line3d:
    case Line2d:
        return Kind::Line;
    case Area3d:
    case Area2d:
        return Kind::Area;
    case Step3d:
    case Step2d:
        return Kind::Step;
    case Combination3d:
    case Combination2d:
        return Kind::Combination;
    case Pie2d:
        return Kind::Pie;
    default:
        return Kind::Bar;
    }
}

ChartControl::ChartControl(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    rebuild();
}

void ChartControl::setChartData(const QVector<ChartRow>& rows)
{
    m_rows = rows;
    rebuild();
}

void ChartControl::setLegendText(int series, const QString& text)
{
    m_legendTexts[series] = text;
    rebuild();
}

void ChartControl::SetChartType(int chartType)
{
    m_chartType = chartType;
    rebuild();
}

void ChartControl::SetShowLegend(bool shown)
{
    m_showLegend = shown;
    chart()->legend()->setVisible(shown);
}

void ChartControl::SetRedraw(bool on)
{
    m_redraw = on;
    if (on)
        rebuild();
}

void ChartControl::SetBackdropColor(int red, int green, int blue)
{
    m_backdrop = QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    chart()->setBackgroundBrush(m_backdrop);
}

void ChartControl::SetValueAxisFormat(int axis, const QString& pattern)
{
    m_axisFormats[axis] = pattern;
    rebuild();
}

int ChartControl::labelsThatFit() const
{
    return std::max(2, width() / 110);
}

void ChartControl::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    if (labelsThatFit() != m_labelCount)
        rebuild();
}

QString ChartControl::seriesName(int series) const
{
    const QString text = m_legendTexts.value(series);
    return text.isEmpty() ? QStringLiteral("Series %1").arg(series) : text;
}

int ChartControl::seriesCount() const
{
    int count = 0;
    for (const ChartRow& row : m_rows)
        count = std::max(count, int(row.values.size()));
    return count;
}

void ChartControl::rebuild()
{
    if (!m_redraw)
        return;
    ++m_drawCount;
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    c->setBackgroundBrush(m_backdrop);
    c->legend()->setVisible(m_showLegend);

    const int series = seriesCount();
    const Kind kind = KindOfType(m_chartType);
    auto value = [this](int row, int s) { return m_rows[row].values.value(s); };

    if (kind == Kind::Pie) {
        // One pie of the last category, a slice per series (the share of each at the end).
        auto* pie = new QPieSeries;
        if (!m_rows.isEmpty()) {
            for (int s = 0; s < series; ++s)
                pie->append(seriesName(s + 1), std::max(0.0, value(int(m_rows.size()) - 1, s)));
        }
        c->addSeries(pie);
        return;
    }

    // The categories sit at 0, 1, 2 ...; with many of them only every few get a label.
    auto* categoryAxis = new QCategoryAxis;
    categoryAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categoryAxis->setRange(-0.5, std::max<qsizetype>(1, m_rows.size()) - 0.5);
    categoryAxis->setStartValue(-0.5);
    categoryAxis->setGridLineVisible(false);
    m_labelCount = labelsThatFit();
    const int labelStep = std::max(1, int(std::ceil(double(m_rows.size()) / m_labelCount)));
    for (int r = 0; r < m_rows.size(); r += labelStep)
        categoryAxis->append(m_rows[r].label, r);
    c->addAxis(categoryAxis, Qt::AlignBottom);

    double low = 0;
    double high = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int s = 0; s < series; ++s) {
            low = std::min(low, value(r, s));
            high = std::max(high, value(r, s));
        }
    }
    const double step = niceStep(high - low);
    low = std::floor(low / step) * step;
    high = std::max(low + step, std::ceil(high / step) * step);
    auto* valueAxis = new QCategoryAxis;
    valueAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    valueAxis->setRange(low, high);
    valueAxis->setStartValue(low);
    const QString pattern = m_axisFormats.value(1, QStringLiteral("#,###"));
    for (double tick = low; tick <= high + step / 2; tick += step) {
        QString label = Format(tick, pattern);
        if (label.isEmpty())
            label = QStringLiteral("0");
        valueAxis->append(label, tick);
    }
    c->addAxis(valueAxis, Qt::AlignLeft);

    auto attach = [&](QAbstractSeries* s) {
        c->addSeries(s);
        s->attachAxis(categoryAxis);
        s->attachAxis(valueAxis);
    };
    auto lineOf = [&](int s, bool stepped) {
        auto* line = new QLineSeries;
        line->setName(seriesName(s + 1));
        for (int r = 0; r < m_rows.size(); ++r) {
            if (stepped) {
                line->append(r - 0.5, value(r, s));
                line->append(r + 0.5, value(r, s));
            } else {
                line->append(r, value(r, s));
            }
        }
        return line;
    };

    if (kind == Kind::Bar || kind == Kind::Combination) {
        auto* bars = new QBarSeries;
        const int barSeries = kind == Kind::Bar ? series : std::min(series, 1);
        for (int s = 0; s < barSeries; ++s) {
            auto* set = new QBarSet(seriesName(s + 1));
            for (int r = 0; r < m_rows.size(); ++r)
                set->append(value(r, s));
            bars->append(set);
        }
        attach(bars);
        if (kind == Kind::Combination) {
            for (int s = 1; s < series; ++s)
                attach(lineOf(s, false));
        }
        return;
    }
    for (int s = 0; s < series; ++s) {
        if (kind == Kind::Area) {
            auto* area = new QAreaSeries(lineOf(s, false));
            area->setName(seriesName(s + 1));
            area->setOpacity(0.6);
            attach(area);
        } else {
            attach(lineOf(s, kind == Kind::Step));
        }
    }
}
