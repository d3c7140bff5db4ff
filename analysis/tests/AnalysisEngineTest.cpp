// The cash-flow analysis engine against figures worked out by hand.
#include "Configuration.h"
#include "Database.h"
#include "NoticeRecorder.h"
#include "TestDatabase.h"
#include "TestMoney.h"
#include "clsAnalysis.h"

#include <gtest/gtest.h>

namespace {
clsAnalysis purchase()
{
    clsAnalysis a;
    a.PurchPrice = money("100000");
    a.DownPayment = 10;
    a.MtgI[0] = 6;
    a.MtgT[0] = 30;
    a.SaleByCAP = false;
    return a;
}

TaggedControls controls(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    TaggedControls list;
    for (const auto& [tag, text] : pairs)
        list.append({QString::fromLatin1(tag), QString::fromLatin1(text)});
    return list;
}
} // namespace

TEST(AnalysisEngine, PurchaseAndFirstMortgage)
{
    clsAnalysis a = purchase();
    a.MtgPV[0] = money("12345"); // replaced: the first mortgage finances the rest of the price
    ASSERT_TRUE(a.ReCalc());
    EXPECT_EQ(money("10000"), a.DownPaymentAmount);
    EXPECT_EQ(money("10000"), a.CashRequired);
    EXPECT_EQ(money("90000"), a.MtgPV[0]);
    EXPECT_EQ(money("100000"), a.Basis);
    EXPECT_EQ(money("539.5955"), a.MtgPmt[0]);
    EXPECT_FALSE(a.HoldData());
}

TEST(AnalysisEngine, PaymentsOfOddMortgages)
{
    clsAnalysis a = purchase();
    a.MtgPV[1] = money("20000");
    a.MtgI[1] = -1; // a negative rate pays nothing
    a.MtgT[1] = 10;
    a.MtgPV[2] = money("5000");
    a.MtgI[2] = 5; // term 0 pays nothing
    ASSERT_TRUE(a.ReCalc());
    EXPECT_EQ(money("70000"), a.MtgPV[0]);
    EXPECT_EQ(Currency(), a.MtgPmt[1]);
    EXPECT_EQ(Currency(), a.MtgPmt[2]);

    // A second mortgage larger than what is left makes the first negative, and its payment too.
    a.MtgPV[1] = money("100000");
    a.MtgI[1] = 0; // a zero rate divides the amount by the periods
    ASSERT_TRUE(a.ReCalc());
    EXPECT_EQ(money("-10000"), a.MtgPV[0]);
    EXPECT_LT(a.MtgPmt[0], Currency());
    EXPECT_EQ(money("833.3333"), a.MtgPmt[1]);
}

TEST(AnalysisEngine, HoldingTableEscalatesAndCountsMortgagesWithinTheirTerm)
{
    clsAnalysis a = purchase();
    a.MtgT[0] = 3; // a term of 3 years held for 5
    a.IncRent = money("1000");
    a.VacancyRate = 5;
    a.MgmtFee = 10;
    a.ExpTaxes = money("1200");
    a.RentIncEscalator = 10;
    a.ExpEscalator = 5;
    a.HoldingTerm = 5;
    ASSERT_TRUE(a.ReCalc());
    ASSERT_TRUE(a.HoldData());
    ASSERT_EQ(5, a.Holding.size());
    // Gross 12,000 less 5 % vacancy; expenses 1,200 plus 10 % of 11,400.
    EXPECT_EQ(money("11400"), a.FirstYearGross);
    EXPECT_EQ(money("2340"), a.FirstYearExpenses);
    const HoldingYear& y1 = a.Holding.at(0);
    EXPECT_EQ(money("12000"), y1.PotentialRent);
    EXPECT_EQ(money("9060"), y1.NetIncome);
    const Currency debt = a.MtgPmt[0].times(12);
    EXPECT_EQ(debt, y1.MortgagePayments);
    const HoldingYear& y2 = a.Holding.at(1);
    EXPECT_EQ(money("13200"), y2.PotentialRent);
    EXPECT_EQ(money("12540"), y2.GrossIncome);
    EXPECT_EQ(money("2457"), y2.Expenses);
    EXPECT_EQ(debt, a.Holding.at(2).MortgagePayments);
    EXPECT_EQ(Currency(), a.Holding.at(3).MortgagePayments);
    EXPECT_EQ(a.Holding.at(4).NetIncome, a.Holding.at(4).CashFlow);
    Currency sum;
    for (const HoldingYear& y : a.Holding)
        sum += y.CashFlow;
    EXPECT_EQ(sum, a.HoldingIncome);
}

TEST(AnalysisEngine, HoldingTermZeroSellsOnTheFirstYear)
{
    clsAnalysis a = purchase();
    a.IncRent = money("1000");
    a.ExpTaxes = money("2000");
    a.SaleByCAP = true;
    a.SaleCAP = 10;
    a.SaleExpense = 5;
    ASSERT_TRUE(a.ReCalc());
    EXPECT_FALSE(a.HoldData());
    EXPECT_EQ(Currency(), a.HoldingIncome);
    EXPECT_TRUE(a.Holding.isEmpty());
    EXPECT_EQ(money("100000"), a.SalePrice); // (12,000 - 2,000) / 10 %
    EXPECT_EQ(money("5000"), a.SaleCost);
    EXPECT_EQ(money("95000"), a.SaleNet);
    EXPECT_EQ(money("-5000"), a.SaleProfit);
    EXPECT_FLOAT_EQ(-50, a.InvestmentGrowth);
    EXPECT_FLOAT_EQ(a.InvestmentGrowth, a.AnnualizedReturn);

    a.SaleCAP = 0;
    ASSERT_TRUE(a.ReCalc());
    EXPECT_EQ(Currency(), a.SalePrice);
}

TEST(AnalysisEngine, Returns)
{
    // No cash put in: no returns.
    clsAnalysis none;
    none.SaleByCAP = false;
    none.SalePrice = money("1000");
    ASSERT_TRUE(none.ReCalc());
    EXPECT_EQ(0, none.InvestmentGrowth);
    EXPECT_EQ(0, none.AnnualizedReturn);

    // The total return loses exactly the cash required: r = 0 gives -100.
    clsAnalysis lost = purchase();
    lost.HoldingTerm = 5;
    lost.MtgI[0] = 0;
    lost.MtgT[0] = 0;
    lost.SalePrice = money("90000");
    ASSERT_TRUE(lost.ReCalc());
    ASSERT_EQ(-lost.CashRequired, lost.TotalReturn);
    EXPECT_FLOAT_EQ(-100, lost.AnnualizedReturn);

    // Doubling the cash over two years: 41.42 % a year.
    clsAnalysis doubled = purchase();
    doubled.HoldingTerm = 2;
    doubled.MtgT[0] = 0;
    doubled.SalePrice = money("110000");
    ASSERT_TRUE(doubled.ReCalc());
    EXPECT_EQ(money("10000"), doubled.TotalReturn);
    EXPECT_FLOAT_EQ(100, doubled.InvestmentGrowth);
    EXPECT_NEAR(41.42136, doubled.AnnualizedReturn, 1e-4);
}

TEST(AnalysisEngine, OverflowReturnsFailure)
{
    clsAnalysis a;
    a.IncRent = money("10000000");
    a.RentIncEscalator = 20;
    a.HoldingTerm = 99;
    EXPECT_FALSE(a.ReCalc());
    EXPECT_TRUE(a.HoldingIncome.isZero()); // not reached before the failure
}

TEST(AnalysisEngine, AStoredNegativeHoldingTermFailsTheCalculation)
{
    clsAnalysis a;
    a.HoldingTerm = -3;
    EXPECT_FALSE(a.ReCalc());
}

TEST(AnalysisEngine, ReadDataLimits)
{
    struct Case {
        const char* tag;
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"%DownPayment", "150", 100},       {"%DownPayment", "-7.5", 7.5},     {"%VacancyRate", "abc", 0},
        {"%M1I", "45", 30},                 {"%SaleCAP", "31", 30},            {"%SaleExpense", "4.5", 4.5},
        {"%MgmtFee", "60", 50},             {"%RentIncEscalator", "-5", -5},   {"%ExpEscalator", "25", 20},
        {"%ExpEscalator", "-25", -20},      {"#M1T", "2.5", 2},                {"#M2T", "5000", 1000},
        {"#HoldingTerm", "150", 99},        {"#HoldingTerm", "3.5", 4},        {"%DownPayment", "1,234.5", 1},
        {"$PurchPrice", "200,000,000", 1e8}, {"$PurchPrice", "(5.00)", 5},     {"$M2PV", "x", 0},
        {"$IncRent", "20000000", 1e7},      {"$Exp4", "-12.5", 12.5},          {"$SalePrice", "1,500.25", 1500.25},
    };
    for (const Case& c : cases) {
        clsAnalysis a;
        a.ReadData(controls({{c.tag, c.text}}));
        double got = 0;
        const QString name = QString::fromLatin1(c.tag).mid(1).toUpper();
        if (name == "DOWNPAYMENT") got = a.DownPayment;
        else if (name == "VACANCYRATE") got = a.VacancyRate;
        else if (name == "M1I") got = a.MtgI[0];
        else if (name == "SALECAP") got = a.SaleCAP;
        else if (name == "SALEEXPENSE") got = a.SaleExpense;
        else if (name == "MGMTFEE") got = a.MgmtFee;
        else if (name == "RENTINCESCALATOR") got = a.RentIncEscalator;
        else if (name == "EXPESCALATOR") got = a.ExpEscalator;
        else if (name == "M1T") got = a.MtgT[0];
        else if (name == "M2T") got = a.MtgT[1];
        else if (name == "HOLDINGTERM") got = a.HoldingTerm;
        else if (name == "PURCHPRICE") got = a.PurchPrice.toDouble();
        else if (name == "M2PV") got = a.MtgPV[1].toDouble();
        else if (name == "INCRENT") got = a.IncRent.toDouble();
        else if (name == "EXP4") got = a.Exp4.toDouble();
        else if (name == "SALEPRICE") got = a.SalePrice.toDouble();
        EXPECT_FLOAT_EQ(c.expected, got) << c.tag << " " << c.text;
    }
}

TEST(AnalysisEngine, WriteDataFormatsByKind)
{
    clsAnalysis a = purchase();
    a.Description = "Maple Street";
    ASSERT_TRUE(a.ReCalc());
    TaggedControls shown = controls({{"_Description", ""}, {"$DownPaymentAmount", ""}, {"%DownPayment", ""},
                                     {"%VacancyRate", ""}, {"#M1T", ""}, {"$M1Pmt", ""}, {"$SaleProfit", ""},
                                     {"#HoldingTerm", ""}, {"$Unknown", "stays"}});
    shown.append({QStringLiteral("*SaleByCAP"), QString(), true, 1});
    a.WriteData(shown);
    EXPECT_EQ("Maple Street", shown[0].text);
    EXPECT_EQ("10,000.00", shown[1].text);
    EXPECT_EQ("10.0", shown[2].text);
    EXPECT_EQ(".0", shown[3].text);
    EXPECT_EQ("30", shown[4].text);
    EXPECT_EQ("539.60", shown[5].text);
    EXPECT_EQ("(100,000.00)", shown[6].text);
    EXPECT_EQ("0", shown[7].text);
    EXPECT_EQ("stays", shown[8].text);
    EXPECT_EQ(0, shown[9].value);
}

TEST(AnalysisEngine, MortgagesTextRoundTrip)
{
    clsAnalysis a;
    a.MtgPV[0] = money("100000");
    a.MtgI[0] = 6.5;
    a.MtgT[0] = 30;
    EXPECT_EQ("100000:6.5:30:0:False|0:0:0:0:False|0:0:0:0:False", a.MortgagesText());

    a.MtgPV[1] = money("2500.25");
    a.MtgI[1] = 6.1f; // written as the single it is
    EXPECT_EQ("100000:6.5:30:0:False|2500.25:6.1:0:0:False|0:0:0:0:False", a.MortgagesText());
    a.MtgOption[2] = 3;
    a.MtgFlag[2] = true;
    clsAnalysis b;
    b.ReadMortgagesText(a.MortgagesText());
    EXPECT_EQ(a.MortgagesText(), b.MortgagesText());

    // One entry loads mortgage 1 and leaves the others as they were; bad parts are skipped.
    clsAnalysis c;
    c.MtgPV[1] = money("7");
    c.MtgT[0] = 9;
    c.ReadMortgagesText("5000:4.25:x:2:True");
    EXPECT_EQ(money("5000"), c.MtgPV[0]);
    EXPECT_FLOAT_EQ(4.25, c.MtgI[0]);
    EXPECT_EQ(9, c.MtgT[0]);
    EXPECT_EQ(2, c.MtgOption[0]);
    EXPECT_TRUE(c.MtgFlag[0]);
    EXPECT_EQ(money("7"), c.MtgPV[1]);
}

TEST(AnalysisEngine, RowAndDefaultsRoundTrip)
{
    TestDatabase tdb;
    ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
    clsAnalysis a = purchase();
    a.Description = "Oak Court";
    a.HoldingTerm = 7;
    a.SaleByCAP = true;
    a.ExpEscalator = -2.5;
    a.Exp3 = money("123.45");
    ASSERT_TRUE(a.ReCalc());
    {
        RecordsetPtr rs = db_OpenForAppend("Analysis");
        ASSERT_TRUE(rs && rs->AddNew());
        rs->setField("IdAnalysis", 4711);
        ASSERT_TRUE(a.WriteRS(*rs)) << rs->lastError().toStdString();
        ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    }
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Analysis WHERE IdAnalysis = 4711");
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ("", rs->field("Units").toString());
    clsAnalysis b;
    b.ReadRS(*rs);
    EXPECT_EQ("Oak Court", b.Description);
    EXPECT_EQ(a.MortgagesText(), b.MortgagesText());
    EXPECT_EQ(a.PurchPrice, b.PurchPrice);
    EXPECT_EQ(7, b.HoldingTerm);
    EXPECT_TRUE(b.SaleByCAP);
    EXPECT_FLOAT_EQ(-2.5, b.ExpEscalator);
    EXPECT_EQ(money("123.45"), b.Exp3);

    // Defaults go into the Configuration row, are broadcast and come back through the record.
    NoticeRecorder notices;
    b.SaleExpense = 6;
    b.DownPayment = 20;
    b.VacancyRate = 4.5;
    b.SaveDefaults();
    ASSERT_EQ(1, notices.notices.size());
    EXPECT_EQ(24, notices.notices.at(0).dbType);
    EXPECT_FLOAT_EQ(4.5, ConfigurationRecord.CFAVacancyRate);
    clsAnalysis c;
    c.LoadDefaults();
    EXPECT_FLOAT_EQ(6, c.SaleExpense);
    EXPECT_FLOAT_EQ(20, c.DownPayment);
    EXPECT_FLOAT_EQ(4.5, c.VacancyRate);
    EXPECT_EQ(Currency(), c.PurchPrice);
}
