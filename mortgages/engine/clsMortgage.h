#pragma once
// The mortgage engine: one loan's terms and the monthly amortisation schedule built from them.
// Every owner (a screen, a posting run, a report section, an analysis) creates its own object,
// fills the terms, calls ReCalc and then asks. Amounts, rates and balances are doubles while the
// schedule is built; only the payment, principal and interest handed out are rounded.
// Rates and percentages are held as fractions; the properties that carry them take and give
// percent.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class GridTarget;
class Recordset;

// One row of the schedule.
struct AmortPeriod {
    QString DueDate; // exactly 10 characters, blank padded
    double BeginPV = 0;
    double Pmt = 0;
    double PmtYTD = 0;
    double PmtTTD = 0;
    double Pri = 0;
    double XPri = 0;
    double PriYTD = 0;
    double PriTTD = 0;
    double Rate = 0;
    double Int = 0;
    double IntYTD = 0;
    double IntTTD = 0;
    double PriPct = 0;
    double PriPctYTD = 0;
    double PPMPenalty = 0;
    double EndPV = 0;
};

class clsMortgage {
public:
    // The default loan (100,000 over 360 months at 5 %, first due on the 1st of this month),
    // already amortised.
    clsMortgage();

    // Rebuilds the whole schedule from the terms. False when the terms cannot be amortised (no
    // due date, no periods, a payment that does not exceed its interest); the schedule is then
    // empty, Calculated stays False and lastError() says why.
    bool ReCalc();
    // A new loan from the wizard's values; dInt is a fraction. With a payment (and not interest
    // only) the term is the number of periods that payment needs.
    bool CreateMtg(const QString& sFirstDue, double dPV, double dTerm, double dInt, double dPmt,
                   bool bIntOnly, bool bARM);
    // Brings the schedule in line with a balance and rate known at a later due date.
    bool BalanceMtg(const QString& sNextDueDate, double dPV, double dInt);

    // Persistence on a Mortgage row, by id or on the caller's current row.
    bool LoadMtg(qint32 Id);
    bool LoadRS(const Recordset& rs);
    bool SaveMtg(qint32 Id);
    bool SaveRS(Recordset& rs);

    // The schedule on a grid, with the optional column groups of the screen's view options.
    void ShowGrid(GridTarget& grd, bool ViewMonths = false, bool ViewDetails = false, bool ViewYTD = false,
                  bool ViewCumulative = false) const;
    // The schedule as a print table: vData[column][row] (row r is period r + 1), a header text and
    // a column format text.
    void GetAmortization(QVector<QStringList>& vData, QString& hdr, QString& fmt,
                         bool FullDetail = false) const;

    // Extra principal: period 0 is the amount paid in every period without an entry of its own.
    double GetXPRI(int Period) const;
    void SetXPri(int Period, double Amount);
    void ClearXPri();
    // Due date of the current period; the zero date (30 December 1899) outside the schedule.
    QDate NextDue() const;

    // Rates: SetRate takes a fraction, GetRate gives percent.
    void SetMaxRates();
    void ClearRate();
    double GetRate(int Period = 0) const;
    void SetRate(int Period, double Rate);

    // Schedule queries; a period of 0 means CurrentPeriod.
    double GetPV(int Period = 0) const;
    double GetPriTTD(int Period = 0) const;
    double GetIntTTD(int Period = 0) const;
    double GetIntYTD(const QString& sYear = QString()) const;
    double GetPriYTD(const QString& sYear = QString()) const;
    double GetPeriods() const;
    double GetPeriodsRemaining() const;
    QString GetStatus(const QDate& AsOfDate) const;
    Currency GetPPMT(int Period) const;
    Currency GetPMT(int Period = 0) const;
    Currency GetIPMT(int Period = 0) const;
    int GetPeriod(const QDate& AsOfDate) const;

    // Terms.
    QString Description() const { return m_description; }
    void setDescription(const QString& value);
    int CurrentPeriod() const { return m_currentPeriod; }
    void setCurrentPeriod(int value);
    // One period past the schedule: the last instalment is paid and nothing more falls due.
    void MarkPaidOff() { m_currentPeriod = m_periods + 1; }
    bool IsPaidOff() const { return m_currentPeriod > m_periods; }
    double OrigPV() const { return m_origPV; }
    void setOrigPV(double value);
    double OrigPer() const { return m_origPer; }
    void setOrigPer(double value);
    double OrigRate() const { return m_origRate * 100; }
    void setOrigRate(double percent);
    double OrigPmt() const { return m_origPmt; }
    QString FirstDue() const { return m_firstDue; }
    void setFirstDue(const QString& value);
    bool IntOnly() const { return m_intOnly; }
    void setIntOnly(bool value) { m_intOnly = value; }
    bool Balloon() const { return m_balloon; }
    void setBalloon(bool value) { m_balloon = value; }
    int BalloonPer() const { return m_balloonPer; }
    void setBalloonPer(int value) { m_balloonPer = value; }
    double BalloonPmt() const { return m_balloonPmt; }
    bool PPM() const { return m_ppm; }
    void setPPM(bool value) { m_ppm = value; }
    int PPMPer() const { return m_ppmPer; }
    void setPPMPer(int value) { m_ppmPer = value; }
    double PPMPct() const { return m_ppmPct * 100; }
    void setPPMPct(double percent);
    double PPMTrigger() const { return m_ppmTrigger * 100; }
    void setPPMTrigger(double percent);
    bool ARM() const { return m_arm; }
    void setARM(bool value) { m_arm = value; }
    int ARMLockedPer() const { return m_armLockedPer; }
    void setARMLockedPer(int value);
    int ARMAdjPer() const { return m_armAdjPer; }
    void setARMAdjPer(int value);
    double ARMLifeCap() const { return m_armLifeCap * 100; }
    void setARMLifeCap(double percent);
    double ARMPerCap() const { return m_armPerCap * 100; }
    void setARMPerCap(double percent);

    // Read-only views of the inner state, for reports and tests.
    const QVector<AmortPeriod>& Schedule() const { return m_schedule; }
    int Periods() const { return m_periods; }
    int xCount() const { return m_xCount; }
    bool Calculated() const { return m_calculated; }
    double xRate(int Period) const;
    QString lastError() const { return m_lastError; }

private:
    const AmortPeriod* row(int Period) const;
    // The first due date read from its text; a walk asks for it on every day it walks.
    QDate firstDueDate() const;
    int periodOrCurrent(int Period) const { return Period == 0 ? m_currentPeriod : Period; }
    // Makes both lists hold at least count entries: new extra principal 0, new rates carrying
    // the last rate forward (OrigRate when there is none).
    void growLists(int count);
    double yearSum(const QString& sYear, double AmortPeriod::*field) const;
    bool fail(const QString& why);
    // Persistence helpers: the fields of a Mortgage row in and out.
    QString readFields(const Recordset& rs, bool strict);
    // CurrentPV is what is owed before the current period's payment, whoever saves the row.
    bool writeFields(Recordset& rs);

    QString m_description = QStringLiteral("New Mortgage");
    int m_currentPeriod = 1;
    double m_origPV = 100000;
    double m_origPer = 360;
    double m_origRate = 0.05;
    double m_origPmt = 0;
    QString m_firstDue;
    mutable QString m_firstDueRead; // the text firstDueDate() last read, and its date
    mutable QDate m_firstDueDate;
    bool m_intOnly = false;
    bool m_balloon = false;
    int m_balloonPer = 60;
    double m_balloonPmt = 0;
    bool m_ppm = false;
    double m_ppmPct = 0.05;
    double m_ppmTrigger = 0.20;
    int m_ppmPer = 60;
    bool m_arm = false;
    int m_armLockedPer = 12;
    int m_armAdjPer = 12;
    double m_armLifeCap = 0.06;
    double m_armPerCap = 0.02;

    // Index 0 holds period 1. The lists may be longer than xCount; only entries 1 to xCount are
    // in use, but entries beyond it survive until a ReCalc takes them into use again.
    QVector<double> m_xPri;
    double m_xPriAll = 0;
    QVector<double> m_xRate;
    int m_xCount = 0;
    int m_periods = 0;
    QVector<AmortPeriod> m_schedule;
    bool m_calculated = false;
    QString m_lastError;
};
