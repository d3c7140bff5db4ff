// The report definition of a cash-flow analysis: the values of the last calculation in tables.
#include "AnalysisPrint.h"
#include "Configuration.h"
#include "Format.h"
#include "clsAnalysis.h"

namespace {
QString money(Currency value)
{
    return Format(value, MoneyFormat);
}

QString rate(float value)
{
    return Format(double(value), QStringLiteral("#.0"));
}

QString percentReturn(float value)
{
    return Format(double(value), QStringLiteral("#.00"));
}

// The closing lines of a two-column table of labels and values.
void closeLabelTable(QStringList& lines)
{
    lines << QStringLiteral("TableFormat=<~1.5in|>~.75in") << QStringLiteral("TableBorder = None")
          << QStringLiteral("TableColBold = 1") << QStringLiteral("Paragraph=") << QString();
}
} // namespace

QStringList clsAnalysis::ReportLines() const
{
    const ConfigurationRecordType& config = ConfigurationRecord;
    QStringList lines;
    OpenAnalysisReport(lines, QStringLiteral("Lease Hold Analysis"));

    OpenReportTable(lines, QStringLiteral("Purchase information includes out of pocket rehab costs for determining "
                                    "property basis. Investment returns are based on cash required."));
    lines << QStringLiteral("Append=Purchase Price|") + money(PurchPrice)
          << QStringLiteral("Append=;Down Payment|") + money(DownPaymentAmount)
          << QStringLiteral("Append=;Rehab Costs|") + money(RehabCosts)
          << QStringLiteral("Append=;Cash Required|") + money(CashRequired)
          << QStringLiteral("Append=;Property Basis|") + money(Basis);
    lines << QStringLiteral("TableFormat=<~1.5in|>~.75in") << QStringLiteral("TableBorder=None")
          << QStringLiteral("TableColBold=1") << QStringLiteral("TableAlignCurrency=2")
          << QStringLiteral("Paragraph=") << QString();

    OpenReportTable(lines, QStringLiteral("Using more mortgage money increases leverage and increases return on "
                                    "investment, provided the investment return is greater than the mortgage "
                                    "interest being paid."));
    for (int k = 0; k < 3; ++k) {
        lines << QStringLiteral("Append=%1%2|%3|%4|%5|%6")
                     .arg(k == 0 ? QString() : QStringLiteral(";"), QString::number(k + 1), money(MtgPV[k]),
                          rate(MtgI[k]), QString::number(MtgT[k]), money(MtgPmt[k]));
    }
    lines << QStringLiteral("TableFormat=10%|>20%|>10%|>10%|>15%") << QStringLiteral("TableHeader=#|Amount|Rate|Term|Pmt")
          << QStringLiteral("TableBorder=None") << QStringLiteral("Paragraph=") << QString();

    OpenReportTable(lines, QStringLiteral("Inflationary escalators are used to increase the income and expenses for "
                                    "the property for each year held."));
    lines << QStringLiteral("Append=Rent Escalator %|") + rate(RentIncEscalator)
          << QStringLiteral("Append=;Expense Escalator %|") + rate(ExpEscalator);
    closeLabelTable(lines);

    OpenReportTable(lines, QStringLiteral("Rental information will be escalated yearly as required."));
    lines << QStringLiteral("Append=Vacancy Rate %|") + rate(VacancyRate)
          << QStringLiteral("Append=;Monthly Rent|") + money(IncRent)
          << QStringLiteral("Append=;Management Fee %|") + rate(MgmtFee)
          << QStringLiteral("Append=;Advertising|") + money(ExpAdvertising)
          << QStringLiteral("Append=;Insurance|") + money(ExpInsurance)
          << QStringLiteral("Append=;Repairs|") + money(ExpRepairs)
          << QStringLiteral("Append=;Taxes|") + money(ExpTaxes)
          << QStringLiteral("Append=;Utilities|") + money(ExpUtils);
    const QString captions[] = {config.CFAExp1, config.CFAExp2, config.CFAExp3, config.CFAExp4};
    const Currency extras[] = {Exp1, Exp2, Exp3, Exp4};
    for (int i = 0; i < 4; ++i)
        lines << QStringLiteral("Append=;") + captions[i] + QLatin1Char('|') + money(extras[i]);
    closeLabelTable(lines);

    OpenReportTable(lines, QStringLiteral("This holding data table shows the year to year income, expenses, and cash flow."));
    lines << QStringLiteral("Append=Year|Potential Income|Gross Income|Expenses|Net Income|Debt Service|Cash Flow");
    for (int y = 1; y <= HoldingTerm && y <= Holding.size(); ++y) {
        const HoldingYear& year = Holding.at(y - 1);
        lines << QStringLiteral("Append=;%1|%2|%3|%4|%5|%6|%7")
                     .arg(QString::number(y), money(year.PotentialRent), money(year.GrossIncome),
                          money(year.Expenses), money(year.NetIncome), money(year.MortgagePayments),
                          money(year.CashFlow));
    }
    lines << QStringLiteral("TableFormat=8%|>15%|>15%|>15%|>15%|>15%|>15%") << QStringLiteral("TableBorder = None")
          << QStringLiteral("Paragraph=") << QString();

    OpenReportTable(lines, QStringLiteral("Actual profit can only be calculated when the property is sold. Annualized "
                                    "return is probably the most important figure here, it shows what the "
                                    "investment has returned on a compounded annual basis, and is used to "
                                    "compare with other investments."));
    lines << QStringLiteral("Append=Sale Price|") + money(SalePrice)
          << QStringLiteral("Append=;Sale Cost|") + money(SaleCost)
          << QStringLiteral("Append=;Sale Net|") + money(SaleNet)
          << QStringLiteral("Append=;Sale Profit|") + money(SaleProfit)
          << QStringLiteral("Append=;Holding Income|") + money(HoldingIncome)
          << QStringLiteral("Append=;Total Return|") + money(TotalReturn)
          << QStringLiteral("Append=;Investment Growth %|") + percentReturn(InvestmentGrowth)
          << QStringLiteral("Append=;Annualized Return %|") + percentReturn(AnnualizedReturn);
    closeLabelTable(lines);

    CloseAnalysisReport(lines);
    return lines;
}

bool clsAnalysis::PrintAnalysis(QString* why) const
{
    return WriteScratchDefinition(ReportLines(), why);
}
