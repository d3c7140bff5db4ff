// The schedule shown on a grid and laid out as a print table.
#include "AmountText.h"
#include "GridTarget.h"
#include "clsMortgage.h"

namespace {

enum class Shown { Always, Months, Details, YearToDate, Cumulative };

struct Column {
    const char* title;
    Shown onGrid;
    bool alwaysPrinted; // else only in full detail
};

// Every column in its order; the views leave some out.
constexpr Column Columns[] = {
    {"No.", Shown::Always, true},          {"Due", Shown::Months, false},
    {"Rate", Shown::Always, true},         {"Pmt", Shown::Always, true},
    {"Pmt Yr", Shown::YearToDate, false},  {"Pmt TTD", Shown::Cumulative, false},
    {"Pri", Shown::Details, true},         {"Xtra Pri", Shown::Always, true},
    {"Pri Yr", Shown::YearToDate, false},  {"Pri TTD", Shown::Cumulative, false},
    {"Int", Shown::Details, true},         {"Int Yr", Shown::YearToDate, false},
    {"Int TTD", Shown::Cumulative, false}, {"Balance", Shown::Always, true},
    {"Remaining", Shown::Details, true},   {"PPM Penalty", Shown::Details, false},
};

// Text of column `index` for period i; `remaining` is the periods-left figure of the view.
QString cellText(int index, int i, const AmortPeriod& p, int remaining)
{
    using AmountText::amount;
    switch (index) {
    case 0:
        return QString::number(i);
    case 1:
        return p.DueDate;
    case 2:
        return AmountText::plain(p.Rate * 100);
    case 3:
        return amount(p.Pmt);
    case 4:
        return amount(p.PmtYTD);
    case 5:
        return amount(p.PmtTTD);
    case 6:
        return amount(p.Pri);
    case 7:
        return amount(p.XPri);
    case 8:
        return amount(p.PriYTD);
    case 9:
        return amount(p.PriTTD);
    case 10:
        return amount(p.Int);
    case 11:
        return amount(p.IntYTD);
    case 12:
        return amount(p.IntTTD);
    case 13:
        return amount(p.EndPV);
    case 14:
        return QString::number(remaining);
    default:
        return amount(p.PPMPenalty);
    }
}

} // namespace

void clsMortgage::ShowGrid(GridTarget& grd, bool ViewMonths, bool ViewDetails, bool ViewYTD,
                           bool ViewCumulative) const
{
    if (!m_calculated)
        return;
    auto shown = [&](Shown s) {
        switch (s) {
        case Shown::Always:
            return true;
        case Shown::Months:
            return ViewMonths;
        case Shown::Details:
            return ViewDetails;
        case Shown::YearToDate:
            return ViewYTD;
        case Shown::Cumulative:
            return ViewCumulative;
        }
        return false;
    };
    QVector<int> columns;
    for (int c = 0; c < int(std::size(Columns)); ++c)
        if (shown(Columns[c].onGrid))
            columns.append(c);

    grd.setRedraw(false);
    grd.setCols(int(columns.size()));
    grd.setFixedCols(0);
    grd.setRows(m_periods + 1);
    grd.setFixedRows(m_periods > 1 ? 1 : 0);
    for (int col = 0; col < columns.size(); ++col) {
        grd.setColAlignment(col, Qt::AlignCenter);
        grd.setFixedAlignment(col, Qt::AlignCenter);
        grd.setTextMatrix(0, col, QString::fromLatin1(Columns[columns[col]].title));
    }
    for (int i = 1; i <= m_periods; ++i) {
        const AmortPeriod& p = m_schedule[i - 1];
        for (int col = 0; col < columns.size(); ++col)
            grd.setTextMatrix(i, col, cellText(columns[col], i, p, m_periods - i));
        if (i % 2 == 1)
            for (int col = 0; col < columns.size(); ++col)
                grd.setCellBackColor(i, col, PaleGreen);
    }
    grd.setRedraw(true);
}

void clsMortgage::GetAmortization(QVector<QStringList>& vData, QString& hdr, QString& fmt,
                                  bool FullDetail) const
{
    QVector<int> columns;
    for (int c = 0; c < int(std::size(Columns)); ++c)
        if (FullDetail || Columns[c].alwaysPrinted)
            columns.append(c);
    const QString width = QString::number(100.0 / columns.size()) + QLatin1Char('%');

    vData = QVector<QStringList>(columns.size());
    hdr.clear();
    fmt.clear();
    for (int col = 0; col < columns.size(); ++col) {
        const int c = columns[col];
        if (col > 0) {
            hdr += QLatin1Char('|');
            fmt += QLatin1Char('|');
        }
        hdr += QString::fromLatin1(Columns[c].title);
        fmt += (c <= 1 ? QStringLiteral("<~") : QStringLiteral(">~")) + width;
        QStringList& cells = vData[col];
        cells.reserve(m_schedule.size());
        for (int i = 1; i <= m_schedule.size(); ++i)
            cells.append(cellText(c, i, m_schedule[i - 1], m_periods - i + 1));
    }
}
