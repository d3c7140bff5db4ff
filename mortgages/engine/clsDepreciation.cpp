#include "clsDepreciation.h"

#include "AmountText.h"
#include "ChartTarget.h"
#include "Clock.h"
#include "GridTarget.h"
#include "MortgageDates.h"

namespace {

// (12.5 - month) / 330 * 100 and 12 / 330 * 100, each rounded to three decimals.
constexpr double FirstYear[12] = {3.485, 3.182, 2.879, 2.576, 2.273, 1.970,
                                  1.667, 1.364, 1.061, 0.758, 0.455, 0.152};
constexpr double LaterYears = 3.636;

const QString StraightLine = QStringLiteral("Straight Line");

QString monthDayYear(const QDate& day)
{
    return day.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

clsDepreciation::clsDepreciation() : m_startDate(monthDayYear(Clock::today())) {}

double clsDepreciation::FirstYearPercent(int month)
{
    return (month >= 1 && month <= 12) ? FirstYear[month - 1] : 0;
}

bool clsDepreciation::Init()
{
    if (m_startDate.isEmpty())
        m_startDate = monthDayYear(Clock::today());
    const QDate start = MortgageDates::readDate(m_startDate);
    if (!start.isValid())
        return false;

    const int month = start.month();
    m_periodCount = month <= 6 ? 28 : 29;
    m_schedule = QVector<DepreciationPeriod>(m_periodCount);

    QDate end(start.year(), 12, 31);
    const Currency basis = Currency::fromDouble(m_basis);
    const Currency later = Currency::fromDouble(LaterYears * m_basis * 0.01);
    for (int i = 0; i < m_periodCount; ++i) {
        DepreciationPeriod& p = m_schedule[i];
        if (i == 0) {
            p.BeginningValue = basis;
            p.PeriodLoss = Currency::fromDouble(FirstYear[month - 1] * m_basis * 0.01); // not capped
        } else {
            end = end.addYears(1);
            p.BeginningValue = m_schedule[i - 1].EndingValue;
            p.PeriodLoss = later > p.BeginningValue ? p.BeginningValue : later;
        }
        p.EndingValue = p.BeginningValue - p.PeriodLoss;
        p.PeriodEnding = monthDayYear(end);
        p.MethodUsed = StraightLine;
    }
    return true;
}

float clsDepreciation::TotalDepreciation(const QString& sYear)
{
    if (!Init() || sYear.isEmpty())
        return 0;
    bool ok = false;
    const double year = sYear.trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    for (const DepreciationPeriod& p : m_schedule)
        if (MortgageDates::readDate(p.PeriodEnding).year() == year)
            return static_cast<float>(p.PeriodLoss.toDouble());
    return 0;
}

QString clsDepreciation::GetClip() const
{
    QString text = QStringLiteral("Period Ending|Beginning Of Period|Period Loss|End Of Period|Method Used");
    for (const DepreciationPeriod& p : m_schedule) {
        text += QLatin1Char(';') + p.PeriodEnding + QLatin1Char('|') + AmountText::amount(p.BeginningValue) +
                QLatin1Char('|') + AmountText::amount(p.PeriodLoss) + QLatin1Char('|') +
                AmountText::amount(p.EndingValue) + QLatin1Char('|') + p.MethodUsed;
    }
    return text;
}

void clsDepreciation::ShowChart(ChartTarget& cht) const
{
    // Before any Init there is nothing to draw: the chart gets an empty table.
    QVector<ChartRow> rows;
    rows.reserve(m_schedule.size());
    for (const DepreciationPeriod& p : m_schedule)
        rows.append({p.PeriodEnding, {p.PeriodLoss.toDouble(), p.EndingValue.toDouble()}});
    cht.setChartData(rows);
    cht.setLegendText(1, QStringLiteral("Loss"));
    cht.setLegendText(2, QStringLiteral("Remaining"));
}

void clsDepreciation::ShowGrid(GridTarget& grd, bool ColorAltCells) const
{
    static const char* const Titles[6] = {"Period #",        "Period End",   "Beginning Value",
                                          "Depreciated Amt", "Ending Value", "Method"};
    grd.setRedraw(false);
    grd.setCols(6);
    grd.setRows(int(m_schedule.size()) + 1);
    for (int c = 0; c < 6; ++c)
        grd.setTextMatrix(0, c, QString::fromLatin1(Titles[c]));
    for (int k = 1; k <= m_schedule.size(); ++k) {
        const DepreciationPeriod& p = m_schedule[k - 1];
        const QString cells[6] = {QString::number(k),
                                  p.PeriodEnding,
                                  AmountText::plain(p.BeginningValue),
                                  AmountText::plain(p.PeriodLoss),
                                  AmountText::plain(p.EndingValue),
                                  p.MethodUsed};
        for (int c = 0; c < 6; ++c)
            grd.setTextMatrix(k, c, cells[c]);
        if (ColorAltCells && k % 2 == 1)
            for (int c = 0; c < 6; ++c)
                grd.setCellBackColor(k, c, PaleGreen);
    }
    grd.setRedraw(true);
}
