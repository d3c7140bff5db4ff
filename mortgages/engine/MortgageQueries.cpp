// The questions asked of a built schedule. None rebuilds it; dates and periods outside the
// schedule give neutral answers.
#include "Clock.h"
#include "MortgageDates.h"
#include "clsMortgage.h"

using namespace MortgageDates;

const AmortPeriod* clsMortgage::row(int Period) const
{
    if (Period < 1 || Period > m_periods || Period > m_schedule.size())
        return nullptr;
    return &m_schedule[Period - 1];
}

QDate clsMortgage::firstDueDate() const
{
    if (m_firstDueRead.isNull() || m_firstDueRead != m_firstDue) {
        m_firstDueDate = readDate(m_firstDue);
        m_firstDueRead = m_firstDue.isNull() ? QStringLiteral("") : m_firstDue;
    }
    return m_firstDueDate;
}

int clsMortgage::GetPeriod(const QDate& AsOfDate) const
{
    const QDate first = firstDueDate();
    if (!first.isValid() || !AsOfDate.isValid())
        return 0;
    const int p = monthsBetween(first, AsOfDate) + 1;
    return (p >= 1 && p <= m_periods) ? p : 0;
}

QString clsMortgage::GetStatus(const QDate& AsOfDate) const
{
    const QDate first = firstDueDate();
    const int p = (first.isValid() && AsOfDate.isValid()) ? monthsBetween(first, AsOfDate) + 1 : 0;
    if (p < 1)
        return QStringLiteral("Pending");
    if (p <= m_periods)
        return QStringLiteral("Current");
    return QStringLiteral("Closed");
}

Currency clsMortgage::GetPMT(int Period) const
{
    const AmortPeriod* p = row(periodOrCurrent(Period));
    return p ? Currency::fromDouble(p->Pmt) : Currency();
}

Currency clsMortgage::GetPPMT(int Period) const
{
    const AmortPeriod* p = row(periodOrCurrent(Period));
    return p ? Currency::fromDouble(p->Pri) : Currency();
}

Currency clsMortgage::GetIPMT(int Period) const
{
    const AmortPeriod* p = row(periodOrCurrent(Period));
    return p ? Currency::fromDouble(p->Int) : Currency();
}

double clsMortgage::GetPV(int Period) const
{
    const AmortPeriod* p = row(periodOrCurrent(Period));
    return p ? p->BeginPV : 0;
}

double clsMortgage::GetPriTTD(int Period) const
{
    const int p = periodOrCurrent(Period);
    if (p < 1 || m_schedule.isEmpty())
        return 0;
    return row(std::min(p, m_periods))->PriTTD;
}

double clsMortgage::GetIntTTD(int Period) const
{
    const int p = periodOrCurrent(Period);
    if (p < 1 || m_schedule.isEmpty())
        return 0;
    return row(std::min(p, m_periods))->IntTTD;
}

double clsMortgage::yearSum(const QString& sYear, double AmortPeriod::*field) const
{
    const QString year = sYear.isEmpty() ? QString::number(Clock::today().year()) : sYear;
    // The year-to-date sums restart every January, so the last row of the year holds the year.
    for (int i = m_periods; i >= 1; --i) {
        const QDate due = readDate(m_schedule[i - 1].DueDate);
        if (due.isValid() && QStringLiteral("%1").arg(due.year(), 4, 10, QChar('0')) == year)
            return m_schedule[i - 1].*field;
    }
    return 0;
}

double clsMortgage::GetIntYTD(const QString& sYear) const
{
    return yearSum(sYear, &AmortPeriod::IntYTD);
}

double clsMortgage::GetPriYTD(const QString& sYear) const
{
    return yearSum(sYear, &AmortPeriod::PriYTD);
}

double clsMortgage::GetPeriods() const
{
    return m_periods;
}

double clsMortgage::GetPeriodsRemaining() const
{
    return m_periods - m_currentPeriod + 1;
}

QDate clsMortgage::NextDue() const
{
    const AmortPeriod* p = row(m_currentPeriod);
    if (!p)
        return zeroDate();
    return readDate(p->DueDate);
}
