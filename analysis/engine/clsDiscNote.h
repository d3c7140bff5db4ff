#pragma once
// One note purchase analysis: the borrower's credit score, payment record and equity are weighed
// into one score, the score table turns it into a required return, the remaining payments are
// priced at that return (never above the balance owed), and two monthly schedules are built: the
// old one at the note's own rate on the balance owed, the new one at the required return on the
// price. One engine belongs to each open note screen.
#include "TaggedControls.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class ChartTarget;
class GridTarget;
class Recordset;

struct ScoreTableEntry {
    int MinScore = 0; // 16-bit
    double RequiredReturn = 0;
};

struct NoteScheduleRow {
    double NewBal = 0, NewIPmt = 0, NewPPmt = 0, OldBal = 0, OldIPmt = 0, OldPPmt = 0, PVDiff = 0;
};

// What a list view of the score table shows: one row of texts per entry.
struct ScoreTableView {
    QStringList headers;
    QList<QStringList> rows;
};

class clsDiscNote {
public:
    static inline const QString FactoryScoreTable = QStringLiteral("500:20|725:15|875:12.5|1000:11");

    clsDiscNote();

    // Computes the note; False when the calculation stopped on an arithmetic error (values set
    // before the failure stay, the valid flag keeps its previous value).
    bool ReCalc();
    void ShowChart(ChartTarget& cht) const;
    void ShowGrid(GridTarget& grd, bool ColorAltCells = false) const;
    // Writes the report definition into the scratch report, for the report viewer to run; False,
    // with the reason in *why, when it cannot be written.
    bool PrintNote(bool IncludeAmortization = false, QString* why = nullptr) const;
    QStringList ReportLines(bool IncludeAmortization) const;
    void ReadRS(const Recordset& rs);
    bool WriteRS(Recordset& rs) const;
    void WriteData(TaggedControls& controls) const;
    void ReadData(const TaggedControls& controls);
    ScoreTableView ScoreTableShow() const;
    // Adds an entry (the minimum score rounded and held in 16 bits) and sorts the table.
    void ScoreTableAdd(float MinScore, float RequiredReturn);
    // Stores the score table and the three weights as the defaults and broadcasts type 24.
    void SaveDefaults() const;
    void LoadDefaults(bool ResetAll = false);
    // Removes the entry at a position from 1; nothing outside 1 to the count.
    void ScoreTableRemove(int Index);
    bool ValidData() const { return m_valid; }

    // The score table as stored: "min:return" joined by "|", "-" for an empty table.
    QString ScoreTableText() const;
    // Reads a stored table text. Entries that are not two numbers, or whose minimum score lies
    // outside 16 bits, are skipped; a text that gives no entry at all, other than "-", gives the
    // factory table.
    static QList<ScoreTableEntry> ParseScoreTable(const QString& text);

    // The field buttons of the note screen. The payoff balance of the remaining payments at the
    // note's own yearly rate, and the number of payments that repay a balance. Nothing when no
    // number of payments repays it (the payment does not cover the interest).
    static std::optional<double> PayoffBalance(double yearlyRate, double payments, double payment);
    static std::optional<double> PaymentsNeeded(double balance, double yearlyRate, double payment);

    QString Description = QStringLiteral("New Discount Note");
    double PropValue = 0, MortBal = 0, Equity = 0, EquityPct = 0, Score = 0, CreditScore = 0, OnTime = 0;
    int CreditWeight = 1, EquityWeight = 10, OnTimeWeight = 10;
    double BalanceOwed = 0, IntCharged = 0, PmtRemaining = 0, PmtAmount = 0, DesiredReturn = 0,
           DiscountPrice = 0;
    bool UseTable = false;
    QList<ScoreTableEntry> ScoreTable;
    QVector<NoteScheduleRow> Schedule; // Schedule[k - 1] is month k

    // The number of schedule rows: PmtRemaining rounded half to even.
    int Months() const;

private:
    void calculate();
    void SortScoreTable();
    double* doubleValue(const QString& name);

    bool m_valid = false;
};

// The chart of a schedule of N months shows Points points, Step months apart: between 21 and 36
// points for long notes, every month for short ones.
void ChartPointStep(int& Points, int& Step, int N);
