#pragma once
// The amortisation record of the mortgage model of databases before schema version 6: a schedule
// of periods kept in each old Mortgage row's Amortization memo as one text, its DataString. Rows
// are joined by "|", the 20 values of a row by ":"; numbers are 32-bit floats written with at most
// seven significant digits, Booleans "1" and "0" ("0" alone reads as False), and the three texts
// hold exactly ten characters. The upgrade reads old memos through it; the engine that wrote them
// (creation, recalculation, payments, rate changes, extra principal) is kept with it.
//
// A failed read of the text form ends silently and leaves IsValid() False, keeping the period
// count, the rows read so far and the current period if one was found. Errors the caller must
// handle (no rows, a due date that is not a date, a term without a solution) raise RuntimeError.
#include "Currency.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class ChartTarget;
class GridTarget;

struct AmortRow {
    float BegBal = 0;
    float SegPV = 0;
    float OrigTerm = 0;
    float BalloonAt = 0;
    float SegTerm = 0;
    float PmtsLeft = 0;
    float Pmt = 0;
    float PriAmt = 0;
    float xPri = 0;
    float PriTTD = 0;
    float IRate = 0; // percent: 5 means 5 %
    bool IntOnly = false;
    float IntAmt = 0;
    float IntTTD = 0;
    float EndBal = 0;
    float OtherFees = 0;
    QString DateDue = QString(10, QChar(0)); // always ten characters
    bool Paid = false;
    QString DatePaid = QString(10, QChar(0));
    QString CheckNumber = QString(10, QChar(0));
};

class cShared_Amort {
public:
    // Builds a new schedule; FirstDue is set to today when it is not a valid date (and not SimpleMode).
    void CreateAmortization(double PV, double i, double T, QDate& FirstDue, int16_t Balloon,
                            bool InterestOnly, const QString& Interval);
    void AdjustBal(float NewPV, float NewI, const QDate& DueDate);
    Currency PayOff() const;

    void SetDataString(const QString& sData);
    QString DataString() const;

    Currency CurrentPV() const;
    float CurrentI() const;
    int16_t RemainingTerm() const;
    Currency CurrentPmt() const;
    Currency CurrentPPmt() const;
    Currency CurrentIPmt() const;
    // The rates and extra principal of periods 1 to PeriodCount(), or to upTo when it is smaller.
    QString xRate(int upTo = -1) const;
    QString xPri(int upTo = -1) const;
    QString DueDate() const;
    QString FirstDueDate() const;
    int16_t CurrentPeriod() const { return m_curPeriod; }

    void MakePayment(const QDate& PayDate, const QString& CheckNumber, float P_Amount, float Other_Fees);
    void AdjustI(float NewRate, int16_t Period);
    void PayExtra(int16_t& Period, float Amount);
    float TotalIntPaid(const QString& sYear) const;
    float TotalPriPaid(const QString& sYear) const;

    void ShowGrid(GridTarget& grd, bool ColorAltCells) const;
    void ShowChart(ChartTarget& cht, const QString& ShowType) const;
    // Points and step of the chart for the period count (points, step, remainder).
    static void GetChartStep(int periods, int& points, int& step);

    QString Description() const { return m_description; }
    void SetDescription(const QString& text) { m_description = text; }
    bool SimpleMode() const { return m_simpleMode; }
    void SetSimpleMode(bool on) { m_simpleMode = on; }

    bool IsValid() const { return m_isValid; }
    int PeriodCount() const { return m_periodCount; }
    // The rows the last reading of the text form filled before it stopped (all of them when valid).
    int RowsRead() const { return m_rowsRead; }
    // Period 1 to PeriodCount().
    const AmortRow& Row(int period) const { return m_rows.at(period - 1); }

    // The text of one 32-bit float in the text form, and its reading back (nothing when not a number).
    static QString FloatText(float value);
    // A text cut or padded with blanks to the fixed width of ten characters.
    static QString Fixed10(const QString& text);
    // The short date text the text form holds ("1/1/2003").
    static QString ShortDate(const QDate& date);

private:
    const AmortRow* current() const;
    AmortRow& row(int period) { return m_rows.at(period - 1); }
    void resizeRows(int count);
    void CalcSchedule(int start);
    void reportErrors(const QString& lines) const;
    float totalPaid(const QString& sYear, float AmortRow::*part, float AmortRow::*toDate) const;

    QString m_description;
    std::vector<AmortRow> m_rows;
    int m_periodCount = 0;
    int m_rowsRead = 0;
    int16_t m_curPeriod = 0;
    bool m_simpleMode = false;
    bool m_isValid = false;
};
