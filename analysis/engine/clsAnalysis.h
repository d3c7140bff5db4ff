#pragma once
// One cash-flow analysis of a holding: a property bought with a down payment and up to three
// mortgages, rented for whole years and sold. ReCalc computes the purchase figures, the mortgage
// payments, the yearly table, the sale and the returns; the rest moves values between the engine
// and a screen's tagged controls, a row of table Analysis and the analysis defaults of the
// Configuration row. One engine belongs to each open analysis screen.
#include "Currency.h"
#include "TaggedControls.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class GridTarget;
class Recordset;

struct HoldingYear {
    Currency PotentialRent, Expenses, GrossIncome, NetIncome, MortgagePayments, CashFlow;
};

class clsAnalysis {
public:
    // Limits that ReadData forces typed values into.
    static constexpr qint64 MaxPriceUnits = 100000000;  // prices and mortgage amounts
    static constexpr qint64 MaxAmountUnits = 10000000; // monthly rent and yearly expenses

    clsAnalysis() = default;

    // Computes every derived value; False when the arithmetic failed (the members computed
    // before the failure keep their new values).
    bool ReCalc();
    // The holding table on a grid: a heading row and one row per year.
    void ShowGrid(GridTarget& grd) const;
    // The seven analysis defaults of the configuration record.
    void LoadDefaults();
    // Stores the seven defaults in the Configuration row and broadcasts record type 24.
    void SaveDefaults() const;
    // Writes the report definition into the scratch report, for the report viewer to run; False,
    // with the reason in *why, when it cannot be written.
    bool PrintAnalysis(QString* why = nullptr) const;
    // The lines of that report definition.
    QStringList ReportLines() const;
    // Every stored value from / into the current row of an Analysis recordset; ReadRS skips what
    // it cannot read, WriteRS is False when a field was refused.
    void ReadRS(const Recordset& rs);
    bool WriteRS(Recordset& rs) const;
    // Values into / from the tagged controls of a screen.
    void WriteData(TaggedControls& controls) const;
    void ReadData(const TaggedControls& controls);
    bool HoldData() const { return m_holdData; }

    // The stored mortgages text: three entries "amount:rate:term:option:flag" joined by "|".
    QString MortgagesText() const;
    void ReadMortgagesText(const QString& text);

    // Values, public as the engine's members are to its owner and its report.
    QString Description = QStringLiteral("New Cash Flow Analysis");
    std::array<Currency, 3> MtgPV{};
    std::array<float, 3> MtgI{};
    std::array<int, 3> MtgT{};
    std::array<Currency, 3> MtgPmt{};
    std::array<int, 3> MtgOption{};
    std::array<bool, 3> MtgFlag{};
    Currency PurchPrice;
    float DownPayment = 0;
    Currency DownPaymentAmount, CashRequired, RehabCosts, Basis;
    bool SaleByCAP = true;
    float SaleCAP = 0;
    Currency SalePrice;
    int HoldingTerm = 0;
    float SaleExpense = 0;
    Currency SaleCost, SaleNet, SaleProfit, HoldingIncome, TotalReturn;
    float InvestmentGrowth = 0, AnnualizedReturn = 0;
    float VacancyRate = 0, RentIncEscalator = 0, OtherIncEscalator = 0, ExpEscalator = 0;
    Currency IncRent, IncOtherVac, IncOtherNonVac, FirstYearGross;
    float MgmtFee = 0;
    Currency ExpAdvertising, ExpInsurance, ExpRepairs, ExpTaxes, ExpUtils, Exp1, Exp2, Exp3, Exp4;
    Currency FirstYearExpenses;
    QVector<HoldingYear> Holding; // Holding[y - 1] is year y

private:
    void calculate();
    Currency* moneyMember(const QString& name);
    float* rateMember(const QString& name);

    bool m_holdData = false;
};
