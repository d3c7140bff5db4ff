#include "cShared_Amort.h"

#include "ChartTarget.h"
#include "Clock.h"
#include "Financial.h"
#include "Format.h"
#include "GridTarget.h"
#include "Prompt.h"
#include "RuntimeError.h"
#include "cStringBuilder.h"

#include <algorithm>
#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {
constexpr int ValuesPerRow = 20;
const QString ErrorsHeading = QStringLiteral("The following errors have occured:");

// Whole periods from a count that may carry a fraction: to nearest, halves to even.
int roundEven(double value)
{
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    return int(r);
}

std::optional<float> readFloat(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(v);
}

// "0" alone is False, as the old records read their flags.
bool readBool(const QString& text)
{
    return text != QLatin1String("0");
}

QDate dateAdd(const QString& interval, int n, const QDate& date)
{
    const QString code = interval.trimmed().toLower();
    if (code == "yyyy")
        return date.addYears(n);
    if (code == "q")
        return date.addMonths(3 * n);
    if (code == "m")
        return date.addMonths(n);
    if (code == "ww")
        return date.addDays(7 * qint64(n));
    if (code == "d" || code == "y" || code == "w")
        return date.addDays(n);
    throw RuntimeError(RuntimeError::InvalidArgument, "Invalid procedure call or argument");
}

// A date text of the old records: month, day and year, with or without leading zeros.
QDate readDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* pattern : {"M/d/yyyy", "MM/dd/yyyy", "M-d-yyyy", "M/d/yy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(pattern));
        if (d.isValid())
            return d;
    }
    throw RuntimeError(RuntimeError::TypeMismatch, "Type mismatch");
}

Currency money(float value)
{
    return Currency::fromDouble(double(value));
}

// The annuity functions with payments at the end of each period, as positive amounts.
double payment(double r, double n, double pv)
{
    const std::optional<double> p = Financial::Pmt(r, n, pv);
    if (!p || !std::isfinite(*p))
        throw RuntimeError(RuntimeError::InvalidArgument, "Invalid procedure call or argument");
    return -*p;
}

// The balance after per - 1 payments times the rate; defined past the last whole period too, as
// a segment of a fractional term has one.
double interest(double r, double per, double n, double pv)
{
    if (r == 0)
        return 0;
    const double pmt = payment(r, n, pv);
    const double growth = std::pow(1 + r, per - 1);
    const double balance = pv * growth - pmt * (growth - 1) / r;
    if (!std::isfinite(balance))
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    return balance * r;
}

double periodsLeft(double r, double pmt, double balance)
{
    const std::optional<double> n = Financial::NPer(r, pmt, balance);
    if (!n || !std::isfinite(*n))
        throw RuntimeError(RuntimeError::InvalidArgument, "Invalid procedure call or argument");
    return *n;
}
} // namespace

QString cShared_Amort::FloatText(float value)
{
    return QString::number(double(value), 'g', 7);
}

QString cShared_Amort::Fixed10(const QString& text)
{
    return text.left(10).leftJustified(10, QLatin1Char(' '));
}

QString cShared_Amort::ShortDate(const QDate& date)
{
    return date.toString(QStringLiteral("M/d/yyyy"));
}

void cShared_Amort::resizeRows(int count)
{
    m_rows.resize(size_t(qMax(0, count)));
    m_periodCount = count;
}

const AmortRow* cShared_Amort::current() const
{
    if (m_curPeriod < 1 || m_curPeriod > m_periodCount || m_curPeriod > int(m_rows.size()))
        return nullptr;
    return &m_rows[size_t(m_curPeriod - 1)];
}

void cShared_Amort::SetDataString(const QString& sData)
{
    m_isValid = false;
    m_rowsRead = 0;
    if (sData.trimmed().isEmpty())
        return;
    const QStringList pieces = sData.split(QLatin1Char('|'));
    m_rows.assign(size_t(pieces.size()), AmortRow());
    m_periodCount = int(pieces.size());
    m_curPeriod = 0;
    for (int k = 1; k <= m_periodCount; ++k) {
        const QStringList v = pieces.at(k - 1).split(QLatin1Char(':'));
        if (v.size() < ValuesPerRow)
            return;
        float numbers[ValuesPerRow] = {};
        for (int pos : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}) {
            const std::optional<float> f = readFloat(v.at(pos));
            if (!f)
                return;
            numbers[pos] = *f;
        }
        AmortRow& r = row(k);
        r.BegBal = numbers[0];
        r.SegPV = numbers[1];
        r.OrigTerm = numbers[2];
        r.BalloonAt = numbers[3];
        r.SegTerm = numbers[4];
        r.PmtsLeft = numbers[5];
        r.Pmt = numbers[6];
        r.PriAmt = numbers[7];
        r.xPri = numbers[8];
        r.PriTTD = numbers[9];
        r.IRate = numbers[10];
        r.IntOnly = readBool(v.at(11));
        r.IntAmt = numbers[12];
        r.IntTTD = numbers[13];
        r.EndBal = numbers[14];
        r.OtherFees = numbers[15];
        r.DateDue = Fixed10(v.at(16));
        r.Paid = readBool(v.at(17));
        r.DatePaid = Fixed10(v.at(18));
        r.CheckNumber = Fixed10(v.at(19));
        if (m_curPeriod == 0 && !r.Paid)
            m_curPeriod = int16_t(k);
        m_rowsRead = k;
    }
    m_isValid = true;
}

QString cShared_Amort::DataString() const
{
    if (!m_isValid)
        return QString();
    cStringBuilder text;
    const auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    for (int k = 1; k <= m_periodCount; ++k) {
        const AmortRow& r = Row(k);
        const QStringList values = {FloatText(r.BegBal),
                                    FloatText(r.SegPV),
                                    FloatText(r.OrigTerm),
                                    FloatText(r.BalloonAt),
                                    FloatText(r.SegTerm),
                                    FloatText(r.PmtsLeft),
                                    FloatText(r.Pmt),
                                    FloatText(r.PriAmt),
                                    FloatText(r.xPri),
                                    FloatText(r.PriTTD),
                                    FloatText(r.IRate),
                                    b(r.IntOnly),
                                    FloatText(r.IntAmt),
                                    FloatText(r.IntTTD),
                                    FloatText(r.EndBal),
                                    FloatText(r.OtherFees),
                                    r.DateDue,
                                    b(r.Paid),
                                    r.DatePaid,
                                    r.CheckNumber};
        text.Append(values.join(QLatin1Char(':')));
        if (k != m_periodCount)
            text.Append(QStringLiteral("|"));
    }
    return text.ToString();
}

Currency cShared_Amort::CurrentPV() const
{
    const AmortRow* r = current();
    return r ? money(r->BegBal) : Currency();
}

float cShared_Amort::CurrentI() const
{
    const AmortRow* r = current();
    return r ? r->IRate : 0.0f;
}

int16_t cShared_Amort::RemainingTerm() const
{
    const AmortRow* r = current();
    return r ? int16_t(roundEven(r->PmtsLeft)) : int16_t(0);
}

Currency cShared_Amort::CurrentPmt() const
{
    const AmortRow* r = current();
    return r ? money(r->Pmt) : Currency();
}

Currency cShared_Amort::CurrentPPmt() const
{
    const AmortRow* r = current();
    return r ? money(r->PriAmt) : Currency();
}

Currency cShared_Amort::CurrentIPmt() const
{
    const AmortRow* r = current();
    return r ? money(r->IntAmt) : Currency();
}

QString cShared_Amort::xRate(int upTo) const
{
    const int last = upTo < 0 ? m_periodCount : std::min(upTo, m_periodCount);
    QStringList rates;
    for (int k = 1; k <= last && k <= int(m_rows.size()); ++k)
        rates << QString::number(double(Row(k).IRate) * 0.01, 'g', 15);
    return rates.join(QLatin1Char(','));
}

QString cShared_Amort::xPri(int upTo) const
{
    const int last = upTo < 0 ? m_periodCount : std::min(upTo, m_periodCount);
    QStringList amounts;
    for (int k = 1; k <= last && k <= int(m_rows.size()); ++k)
        amounts << FloatText(Row(k).xPri);
    return amounts.join(QLatin1Char(','));
}

QString cShared_Amort::DueDate() const
{
    const AmortRow* r = current();
    return r ? readDate(r->DateDue).toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString cShared_Amort::FirstDueDate() const
{
    if (m_rows.empty() || m_periodCount < 1)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "Subscript out of range");
    return m_rows.front().DateDue;
}

void cShared_Amort::CreateAmortization(double PV, double i, double T, QDate& FirstDue, int16_t Balloon,
                                       bool InterestOnly, const QString& Interval)
{
    m_isValid = false;
    try {
        if (T < 1)
            return;
        const int count = (Balloon == 0 || InterestOnly) ? roundEven(T) : roundEven(qMin<double>(Balloon, T));
        m_rows.assign(size_t(count), AmortRow());
        m_periodCount = count;
        m_curPeriod = 1;
        if (!m_simpleMode && !FirstDue.isValid())
            FirstDue = Clock::today();
        QDate due = FirstDue;
        for (int k = 1; k <= count; ++k) {
            AmortRow& r = row(k);
            r.BegBal = float(PV);
            r.SegPV = float(PV);
            r.OrigTerm = float(T);
            r.BalloonAt = float(Balloon);
            r.SegTerm = float(T);
            r.xPri = 0;
            r.IRate = float(i);
            r.IntOnly = InterestOnly;
            if (!m_simpleMode) {
                r.OtherFees = 0;
                r.DateDue = Fixed10(ShortDate(due));
                r.Paid = false;
                r.DatePaid = Fixed10(QString());
                r.CheckNumber = Fixed10(QString());
                due = dateAdd(Interval, 1, due);
            }
        }
    } catch (const RuntimeError&) {
        return;
    }
    m_isValid = true;
    try {
        CalcSchedule(1);
    } catch (const RuntimeError&) {
        // The schedule stays as far as the calculation got.
    }
}

void cShared_Amort::CalcSchedule(int start)
{
    if (!m_isValid)
        return;
    for (;;) {
        const int n = m_periodCount;
        int j = 0;
        bool restart = false;
        for (int k = start; k <= n && !restart; ++k) {
            ++j;
            AmortRow& r = row(k);
            const float rate = float(double(r.IRate) / 12 / 100);
            const double rd = rate;
            if (r.IntOnly) {
                r.Pmt = float(rd * r.SegPV);
                r.PriAmt = 0;
                r.IntAmt = float(rd * r.SegPV);
            } else {
                const double pmt = payment(rd, r.SegTerm, r.SegPV);
                const double ipmt = interest(rd, j, r.SegTerm, r.SegPV);
                r.Pmt = float(pmt);
                r.PriAmt = float(pmt - ipmt);
                r.IntAmt = float(ipmt);
            }
            const double priBefore = k > 1 ? Row(k - 1).PriTTD : 0.0;
            const double intBefore = k > 1 ? Row(k - 1).IntTTD : 0.0;
            r.PriTTD = float(priBefore + r.PriAmt + r.xPri);
            r.IntTTD = float(intBefore + r.IntAmt);
            r.EndBal = float(qMax(0.0, double(r.BegBal) - (double(r.xPri) + r.PriAmt)));
            if (k < n)
                row(k + 1).BegBal = r.EndBal;

            if (k < n && Row(k + 1).IRate != r.IRate) {
                // A new rate starts a new segment from the balance reached.
                const float segTerm = float(double(r.SegTerm) - j);
                const float endBal = r.EndBal;
                for (int m = k + 1; m <= n; ++m) {
                    row(m).SegPV = endBal;
                    row(m).SegTerm = segTerm;
                }
                start = k + 1;
                restart = true;
            } else if (r.xPri != 0 && !r.IntOnly) {
                // The unchanged payment now pays the loan off sooner.
                const float oldN = float(n);
                const float np = float(periodsLeft(rd, -double(r.Pmt), r.EndBal));
                int count = k + roundEven(np);
                if (r.BalloonAt != 0 && r.BalloonAt < count)
                    count = roundEven(r.BalloonAt);
                const float endBal = r.EndBal;
                resizeRows(count);
                for (int m = k + 1; m <= m_periodCount; ++m) {
                    AmortRow& next = row(m);
                    next.SegPV = endBal;
                    next.SegTerm = np;
                    if (m > oldN) {
                        const AmortRow& before = Row(m - 1);
                        next.SegPV = before.SegPV;
                        next.OrigTerm = before.OrigTerm;
                        next.BalloonAt = before.BalloonAt;
                        next.SegTerm = before.SegTerm;
                        next.IRate = before.IRate;
                        next.IntOnly = before.IntOnly;
                        next.xPri = 0;
                        if (!m_simpleMode) {
                            next.OtherFees = 0;
                            next.DateDue = Fixed10(ShortDate(readDate(before.DateDue).addMonths(1)));
                            next.Paid = false;
                            next.DatePaid = Fixed10(QString());
                            next.CheckNumber = Fixed10(QString());
                        }
                    }
                }
                if (np < 1)
                    return;
                start = k + 1;
                restart = true;
            } else if (r.xPri != 0 && r.IntOnly) {
                const float endBal = r.EndBal;
                for (int m = k + 1; m <= m_periodCount; ++m)
                    row(m).SegPV = endBal;
                start = k + 1;
                restart = true;
            }
        }
        if (!restart) {
            for (int m = 1; m <= m_periodCount; ++m)
                row(m).PmtsLeft = float(m_periodCount - m);
            return;
        }
    }
}

Currency cShared_Amort::PayOff() const
{
    if (!m_isValid)
        return Currency();
    const AmortRow* r = current();
    if (!r)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "Subscript out of range");
    return Currency::fromDouble(double(r->EndBal) - double(r->PriAmt));
}

void cShared_Amort::MakePayment(const QDate& PayDate, const QString& CheckNumber, float P_Amount,
                                float Other_Fees)
{
    if (m_curPeriod != 0 && m_curPeriod <= m_periodCount) {
        AmortRow& r = row(m_curPeriod);
        r.xPri = P_Amount;
        r.Paid = true;
        r.DatePaid = Fixed10(ShortDate(PayDate));
        r.CheckNumber = Fixed10(CheckNumber);
        r.OtherFees = Other_Fees;
    }
    m_curPeriod = m_curPeriod >= m_periodCount ? int16_t(0) : int16_t(m_curPeriod + 1);
    CalcSchedule(1);
}

void cShared_Amort::AdjustBal(float NewPV, float NewI, const QDate& DueDate)
{
    if (!m_isValid)
        return;
    if (m_periodCount < 2)
        throw RuntimeError(RuntimeError::SubscriptOutOfRange, "Subscript out of range");
    row(1).IRate = NewI;
    CalcSchedule(1);
    AmortRow& first = row(1);
    first.xPri = first.EndBal - NewPV;
    first.DatePaid = Fixed10(Clock::today().toString(QStringLiteral("MM-dd-yyyy")));
    first.Paid = true;
    first.CheckNumber = Fixed10(QStringLiteral("Adjustment"));
    QDate due = DueDate;
    for (int m = 2; m <= m_periodCount; ++m) {
        row(m).DateDue = Fixed10(ShortDate(due));
        due = due.addMonths(1);
    }
    m_curPeriod = 2;
    CalcSchedule(1);
}

void cShared_Amort::reportErrors(const QString& lines) const
{
    ShowMessage(ErrorsHeading + "\r\n\r\n" + lines, QCoreApplication::applicationName(),
                PromptKind::Information);
}

void cShared_Amort::AdjustI(float NewRate, int16_t Period)
{
    if (!m_isValid)
        return;
    QString errors;
    if (Period < 1 || Period > m_periodCount)
        errors += QStringLiteral("Invalid period entered for interest rate change\r\n");
    if (Period < m_curPeriod)
        errors += QStringLiteral("Cannot change interest rate for payment already made.\r\n");
    if (!errors.isEmpty()) {
        reportErrors(errors);
        return;
    }
    for (int m = Period; m <= m_periodCount; ++m)
        row(m).IRate = NewRate;
    CalcSchedule(1);
}

void cShared_Amort::PayExtra(int16_t& Period, float Amount)
{
    if (!m_isValid)
        return;
    if (Period == 0)
        Period = m_curPeriod;
    QString errors;
    if (Period < 1 || Period > m_periodCount)
        errors = QStringLiteral("Invalid period entered for extra payment.\r\n");
    else if (Amount < 0 || Amount > Row(Period).BegBal)
        errors = QStringLiteral("Invalid amount entered for extra payment amount.\r\n");
    if (!errors.isEmpty()) {
        reportErrors(errors);
        return;
    }
    row(Period).xPri = Amount;
    CalcSchedule(1);
}

float cShared_Amort::totalPaid(const QString& sYear, float AmortRow::*part, float AmortRow::*toDate) const
{
    if (!m_isValid)
        return 0;
    if (sYear.isEmpty())
        return m_curPeriod >= 2 ? Row(m_curPeriod - 1).*toDate : 0.0f;
    float total = 0;
    for (int k = 1; k <= m_periodCount; ++k) {
        if (Row(k).Paid && readDate(Row(k).DatePaid).year() == sYear.trimmed().toInt())
            total += Row(k).*part;
    }
    return total;
}

float cShared_Amort::TotalIntPaid(const QString& sYear) const
{
    return totalPaid(sYear, &AmortRow::IntAmt, &AmortRow::IntTTD);
}

float cShared_Amort::TotalPriPaid(const QString& sYear) const
{
    // Extra principal is not counted in a year's total.
    return totalPaid(sYear, &AmortRow::PriAmt, &AmortRow::PriTTD);
}

void cShared_Amort::ShowGrid(GridTarget& grd, bool ColorAltCells) const
{
    if (!m_isValid)
        return;
    grd.setRedraw(false);
    grd.setRows(m_periodCount + 1);
    const int cols = m_simpleMode ? 9 : 13;
    grd.setCols(cols);
    static const char* headings[] = {
        "Month #", "Balance", "I Rate",   "Payment",   "Pri Amt",      "P Adjust",          "Pri TTD",
        "Int Amt", "Int TTD", "Date Due", "Date Paid", "Check Number", "Payments Remaining"};
    for (int c = 0; c < cols; ++c)
        grd.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    const QString money = QStringLiteral("$#,###.00");
    for (int m = 1; m <= m_periodCount; ++m) {
        const AmortRow& r = Row(m);
        QStringList cells = {QString::number(m),
                             Format(double(r.BegBal), money),
                             Format(double(r.IRate), "#.00"),
                             Format(double(r.Pmt), money),
                             Format(double(r.PriAmt), money),
                             Format(double(r.xPri), money),
                             Format(double(r.PriTTD), money),
                             Format(double(r.IntAmt), money),
                             Format(double(r.IntTTD), money)};
        if (!m_simpleMode) {
            const auto dateText = [](const QString& text) {
                const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
                return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : text;
            };
            cells << dateText(r.DateDue) << dateText(r.DatePaid) << r.CheckNumber << FloatText(r.PmtsLeft);
        }
        for (int c = 0; c < cols; ++c)
            grd.setTextMatrix(m, c, cells.at(c));
        if (ColorAltCells && m % 2 == 1) {
            for (int c = 0; c < cols; ++c)
                grd.setCellBackColor(m, c, PaleGreen);
        }
    }
    grd.setRedraw(true);
}

void cShared_Amort::GetChartStep(int periods, int& points, int& step)
{
    if (periods < 35) {
        points = periods;
        step = 1;
        return;
    }
    points = 36;
    step = periods / 35;
    int remainder = periods % 35;
    for (int d = 34; d >= 20; --d) {
        if (periods % d < remainder) {
            points = d + 1;
            step = periods / d;
            remainder = periods % d;
        }
    }
}

void cShared_Amort::ShowChart(ChartTarget& cht, const QString& ShowType) const
{
    if (!m_isValid)
        return;
    int points = 0, step = 1;
    GetChartStep(m_periodCount, points, step);
    const bool totals = ShowType == QLatin1String("TOTALS");
    QVector<ChartRow> data;
    int m = 1;
    for (int p = 0; p < points; ++p) {
        const AmortRow& r = Row(m);
        ChartRow point;
        point.label = m_simpleMode ? "Month " + QString::number(m) : r.DateDue;
        if (totals)
            point.values = {double(r.BegBal), double(r.PriTTD), double(r.IntTTD)};
        else
            point.values = {std::fabs(double(r.PriAmt)), std::fabs(double(r.IntAmt))};
        data.append(point);
        m = qMin(m + step, m_periodCount);
    }
    cht.setChartData(data);
    const QStringList legends = totals ? QStringList{"Balance", "Principal Paid", "Interest Paid"}
                                       : QStringList{"Principal Amount", "Interest Amount"};
    for (int s = 0; s < legends.size(); ++s)
        cht.setLegendText(s + 1, legends.at(s));
}
