#pragma once
// Grid and chart stand-ins that remember what the engines put on them.
#include "ChartTarget.h"
#include "GridTarget.h"

#include <QMap>
#include <QPair>
#include <QStringList>

class FakeGrid : public GridTarget {
public:
    int calls = 0;
    bool redraw = true;
    int redrawOffCount = 0;
    int cols = 0, rows = 0, fixedCols = -1, fixedRows = -1;
    QMap<QPair<int, int>, QString> text;
    QMap<QPair<int, int>, unsigned int> colour;
    QMap<int, Qt::Alignment> bodyAlignment, headerAlignment;

    void setRedraw(bool on) override
    {
        ++calls;
        redraw = on;
        redrawOffCount += on ? 0 : 1;
    }
    void setCols(int n) override
    {
        ++calls;
        cols = n;
    }
    void setRows(int n) override
    {
        ++calls;
        rows = n;
    }
    void setFixedCols(int n) override
    {
        ++calls;
        fixedCols = n;
    }
    void setFixedRows(int n) override
    {
        ++calls;
        fixedRows = n;
    }
    void setColAlignment(int c, Qt::Alignment a) override
    {
        ++calls;
        bodyAlignment[c] = a;
    }
    void setFixedAlignment(int c, Qt::Alignment a) override
    {
        ++calls;
        headerAlignment[c] = a;
    }
    void setTextMatrix(int r, int c, const QString& t) override
    {
        ++calls;
        text[{r, c}] = t;
    }
    void setCellBackColor(int r, int c, unsigned int v) override
    {
        ++calls;
        colour[{r, c}] = v;
    }

    QString cell(int r, int c) const { return text.value({r, c}); }
    QStringList rowTexts(int r) const
    {
        QStringList out;
        for (int c = 0; c < cols; ++c)
            out << cell(r, c);
        return out;
    }
    bool shaded(int r) const
    {
        for (int c = 0; c < cols; ++c)
            if (colour.value({r, c}) != PaleGreen)
                return false;
        return cols > 0;
    }
};

class FakeChart : public ChartTarget {
public:
    QVector<ChartRow> rows;
    int dataCalls = 0;
    QMap<int, QString> legends;
    void setChartData(const QVector<ChartRow>& r) override
    {
        ++dataCalls;
        rows = r;
    }
    void setLegendText(int series, const QString& t) override { legends[series] = t; }
};
