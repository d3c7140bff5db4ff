#include "clsMortgage.h"

#include "Clock.h"
#include "Financial.h"
#include "MortgageDates.h"

#include <algorithm>
#include <bit>
#include <cmath>

using namespace MortgageDates;

namespace {

constexpr double MaxRate = 0.30;
constexpr int MaxPeriods = 32767; // periods are 16-bit counts

// Level payment (positive) that retires pv over nper periods at the monthly rate r.
std::optional<double> levelPayment(double r, double nper, double pv)
{
    if (r == 0)
        return nper == 0 ? std::nullopt : std::optional<double>(pv / nper);
    const std::optional<double> pmt = Financial::Pmt(r, nper, pv);
    if (!pmt)
        return std::nullopt;
    return -*pmt;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

} // namespace

clsMortgage::clsMortgage()
{
    const QDate today = Clock::today();
    m_firstDue = tenCharacters(QStringLiteral("%1/01/%2").arg(today.month()).arg(today.year()));
    ReCalc();
}

bool clsMortgage::fail(const QString& why)
{
    // A half-built schedule mixes old and new figures; leave none, so every query gives its
    // neutral answer until the terms are mended.
    m_lastError = why;
    m_schedule.clear();
    m_periods = 0;
    m_calculated = false;
    return false;
}

void clsMortgage::growLists(int count)
{
    if (m_xPri.size() < count)
        m_xPri.resize(count, 0.0);
    while (m_xRate.size() < count)
        m_xRate.append(m_xRate.isEmpty() ? m_origRate : m_xRate.last());
}

bool clsMortgage::ReCalc()
{
    m_calculated = false;
    m_lastError.clear();

    if (m_intOnly) {
        m_origPmt = m_origRate / 12 * m_origPV;
    } else {
        const std::optional<double> pmt = levelPayment(m_origRate / 12, m_origPer, m_origPV);
        if (!pmt)
            return fail(QStringLiteral("The term of the loan has no periods."));
        m_origPmt = *pmt;
    }

    const double length =
        (m_balloon && m_balloonPer > 0) ? std::min<double>(m_balloonPer, m_origPer) : m_origPer;
    const double rounded = std::nearbyint(length); // halves to the even number
    if (!(rounded >= 1))
        return fail(QStringLiteral("The term of the loan has no periods."));
    if (rounded > MaxPeriods)
        return fail(QStringLiteral("The term of the loan has too many periods."));
    m_periods = static_cast<int>(rounded);

    const QDate firstDue = readDate(m_firstDue);
    if (!firstDue.isValid())
        return fail(QStringLiteral("The first due date is not a date."));

    m_schedule.clear();
    m_schedule.resize(m_periods);

    if (m_periods > m_xCount) {
        // Entries past xCount are taken into use: rates fresh from OrigRate when there were
        // none in use, else the last rate in use carried forward; extra principal kept as held.
        if (m_xPri.size() < m_periods)
            m_xPri.resize(m_periods, 0.0);
        if (m_xRate.size() < m_periods)
            m_xRate.resize(m_periods, 0.0);
        for (int i = m_xCount; i < m_periods; ++i)
            m_xRate[i] = (m_xCount == 0 || i == 0) ? m_origRate : m_xRate[i - 1];
        m_xCount = m_periods;
    }

    double pvBase = m_origPV;
    double nperBase = m_origPer;
    int k = 0;
    bool penaltyThisYear = false;
    DueDay due(firstDue);
    std::optional<double> payment;
    bool paymentKnown = false;
    double paymentRate = 0, paymentNper = 0, paymentPV = 0;
    const int count = m_periods;
    for (int i = 1; i <= count; ++i) {
        AmortPeriod& p = m_schedule[i - 1];
        const AmortPeriod* prev = i > 1 ? &m_schedule[i - 2] : nullptr;
        ++k;
        if (i == 1) {
            p.DueDate = m_firstDue;
        } else {
            due.nextMonth(); // a shortened day stays shortened: 1/31, 2/28, 3/28
            p.DueDate = due.text();
        }
        const bool newYear = i == 1 || due.month == 1;

        p.BeginPV = prev ? prev->EndPV : m_origPV;
        p.Rate = m_arm ? m_xRate[i - 1] : m_origRate;
        const double r = p.Rate / 12;

        if (m_intOnly) {
            p.Pmt = r * pvBase;
            p.Pri = 0;
            p.Int = r * pvBase; // follows the amortisation base, not the period's balance
        } else {
            // The same terms give the same payment: computed again only when a rate or the
            // amortisation base changes, not once a period.
            if (!paymentKnown || !sameBits(r, paymentRate) || !sameBits(nperBase, paymentNper) ||
                !sameBits(pvBase, paymentPV)) {
                payment = levelPayment(r, nperBase, pvBase);
                paymentKnown = true;
                paymentRate = r;
                paymentNper = nperBase;
                paymentPV = pvBase;
            }
            const std::optional<double>& pmt = payment;
            if (!pmt)
                return fail(QStringLiteral("The payment of period %1 cannot be computed.").arg(i));
            p.Pmt = *pmt;
            p.Int = p.BeginPV * r;
            if (r > 0 && p.Pmt <= p.Int)
                return fail(QStringLiteral("The payment of period %1 does not exceed its interest.").arg(i));
            p.Pri = p.Pmt - p.Int;
        }

        const double own = m_xPri[i - 1];
        p.XPri = own != 0 ? own : m_xPriAll;

        p.EndPV = p.BeginPV - p.Pri - p.XPri;
        if (p.EndPV < 0) {
            if (p.BeginPV < p.Pri) {
                p.Pri = p.BeginPV;
                p.XPri = 0;
            } else {
                p.XPri = p.BeginPV - p.Pri;
            }
            p.Pmt = p.Pri + p.Int;
            p.EndPV = 0;
        }

        const double principal = p.Pri + p.XPri;
        p.PmtYTD = p.Pmt + (newYear ? 0 : prev->PmtYTD);
        p.PriYTD = principal + (newYear ? 0 : prev->PriYTD);
        p.IntYTD = p.Int + (newYear ? 0 : prev->IntYTD);
        p.PmtTTD = p.Pmt + (prev ? prev->PmtTTD : 0);
        p.PriTTD = principal + (prev ? prev->PriTTD : 0);
        p.IntTTD = p.Int + (prev ? prev->IntTTD : 0);

        if (m_ppm) {
            p.PriPct = principal / m_origPV;
            if (newYear) {
                penaltyThisYear = false;
                p.PriPctYTD = p.PriPct;
            } else {
                p.PriPctYTD = prev->PriPctYTD + p.PriPct;
            }
            if ((i <= m_ppmPer || m_ppmPer == 0) && p.PriPctYTD >= m_ppmTrigger && !penaltyThisYear) {
                p.PPMPenalty = m_ppmPct * m_origPV;
                penaltyThisYear = true;
            }
        }

        if (i < count && m_arm && m_xRate[i] != p.Rate) {
            // A new rate next period: re-amortise what is left over the rest of the original term.
            pvBase = p.EndPV;
            nperBase -= k;
            k = 0;
        }

        if (p.EndPV == 0 && i < count) {
            m_periods = i;
            m_schedule.resize(i);
            break;
        }
    }

    m_balloonPmt = (m_balloon && m_balloonPer > 0) ? m_schedule.last().EndPV : 0;
    m_calculated = true;
    return true;
}

bool clsMortgage::CreateMtg(const QString& sFirstDue, double dPV, double dTerm, double dInt, double dPmt,
                            bool bIntOnly, bool bARM)
{
    if (!bIntOnly && dPmt != 0) {
        const std::optional<double> term = Financial::NPer(dInt / 12, -dPmt, dPV);
        if (!term || !(*term > 0)) {
            m_lastError = QStringLiteral("The payment does not exceed the first month's interest.");
            return false;
        }
        dTerm = *term;
    }
    m_firstDue = tenCharacters(sFirstDue);
    m_origPV = dPV;
    m_origPer = dTerm;
    m_origRate = dInt;
    m_intOnly = bIntOnly;
    m_arm = bARM;
    m_xCount = 0; // rates refilled from the new rate; extra principal held stays
    return ReCalc();
}

bool clsMortgage::BalanceMtg(const QString& sNextDueDate, double dPV, double dInt)
{
    const QDate first = readDate(m_firstDue);
    const QDate next = readDate(sNextDueDate);
    if (!first.isValid() || !next.isValid()) {
        m_lastError = QStringLiteral("The due date is not a date.");
        return false;
    }
    const int p = monthsBetween(first, next) + 1;
    if (p < 2 || p >= m_periods)
        return true;
    if (dInt != m_origRate)
        SetRate(p, dInt);
    const double difference = m_schedule[p - 1].BeginPV - dPV;
    if (difference > 0) {
        // Added to what the period before already pays extra, so that its closing balance
        // comes out at the known balance.
        SetXPri(p - 1, m_schedule[p - 2].XPri + difference);
    }
    return ReCalc();
}

// ---- rates ----

double clsMortgage::xRate(int Period) const
{
    if (Period < 1 || Period > m_xRate.size())
        return 0;
    return m_xRate[Period - 1];
}

void clsMortgage::SetMaxRates()
{
    const double cap = std::min(m_origRate + m_armLifeCap, MaxRate);
    if (!m_arm)
        return;
    growLists(m_periods);
    double rate = m_origRate;
    int c = 0;
    for (int i = 1; i <= m_periods; ++i) {
        ++c;
        const bool adjusts = (m_armLockedPer == 0 && i == 1) || i == m_armLockedPer + 1 ||
                             (i > m_armLockedPer && c == m_armAdjPer);
        if (adjusts) {
            rate = std::min(rate + m_armPerCap, cap);
            c = 0;
        }
        m_xRate[i - 1] = rate;
    }
}

void clsMortgage::ClearRate()
{
    for (int i = 0; i < m_xCount && i < m_xRate.size(); ++i)
        m_xRate[i] = m_origRate;
}

double clsMortgage::GetRate(int Period) const
{
    const int p = periodOrCurrent(Period);
    if (p < 1 || p > m_periods)
        return 0;
    return (m_arm ? xRate(p) : m_origRate) * 100;
}

void clsMortgage::SetRate(int Period, double Rate)
{
    Rate = std::clamp(Rate, 0.0, MaxRate);
    if (Period < 2 || Period > m_xCount)
        return;
    growLists(m_xCount);
    for (int i = Period; i <= m_xCount; ++i)
        m_xRate[i - 1] = Rate;
}

// ---- extra principal ----

double clsMortgage::GetXPRI(int Period) const
{
    if (Period == 0)
        return m_xPriAll;
    if (Period < 1 || Period > m_xCount || Period > m_xPri.size())
        return 0;
    return m_xPri[Period - 1];
}

void clsMortgage::SetXPri(int Period, double Amount)
{
    if (Period == 0) {
        m_xPriAll = Amount;
    } else if (Period >= 1 && Period <= m_xCount) {
        growLists(m_xCount);
        m_xPri[Period - 1] = Amount;
    }
}

void clsMortgage::ClearXPri()
{
    m_xPriAll = 0;
    for (int i = 0; i < m_xCount && i < m_xPri.size(); ++i)
        m_xPri[i] = 0;
}

// ---- properties ----

void clsMortgage::setDescription(const QString& value)
{
    m_description = value.left(50);
}

void clsMortgage::setCurrentPeriod(int value)
{
    if (value < 1)
        value = 1;
    if (value > m_periods)
        value = m_periods;
    m_currentPeriod = value;
}

void clsMortgage::setOrigPV(double value)
{
    m_origPV = std::clamp(value, 1.0, 10000000.0);
}

void clsMortgage::setOrigPer(double value)
{
    m_origPer = std::clamp(value, 1.0, 1200.0);
}

void clsMortgage::setOrigRate(double percent)
{
    const double rate = std::clamp(percent / 100, 0.0, MaxRate);
    // A rate shown as percent and read back differs from the stored fraction in its last bits;
    // taking that for a new rate would wipe an adjustable loan's rate path.
    if (std::abs(rate - m_origRate) < 1e-12)
        return;
    for (int i = 0; i < m_xCount && i < m_xRate.size(); ++i)
        m_xRate[i] = rate;
    m_origRate = rate;
}

void clsMortgage::setFirstDue(const QString& value)
{
    m_firstDue = tenCharacters(value);
}

void clsMortgage::setPPMPct(double percent)
{
    m_ppmPct = std::clamp(percent / 100, 0.0, 1.0);
}

void clsMortgage::setPPMTrigger(double percent)
{
    m_ppmTrigger = std::clamp(percent / 100, 0.0, 1.0);
}

void clsMortgage::setARMLockedPer(int value)
{
    m_armLockedPer = std::max(value, 0);
}

void clsMortgage::setARMAdjPer(int value)
{
    m_armAdjPer = std::max(value, 0);
}

void clsMortgage::setARMLifeCap(double percent)
{
    m_armLifeCap = std::max(percent / 100, 0.0);
}

void clsMortgage::setARMPerCap(double percent)
{
    m_armPerCap = std::max(percent / 100, 0.0);
}
