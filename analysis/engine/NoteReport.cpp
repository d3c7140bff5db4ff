// The report definition of a note purchase analysis: the values of the last calculation in
// tables, with the two schedules when asked for.
#include "AnalysisPrint.h"
#include "Format.h"
#include "clsDiscNote.h"

namespace {
QString money(double value)
{
    return Format(value, MoneyFormat);
}

QString percent(double value)
{
    return Format(value, QStringLiteral("0.##"));
}

QString count(double value)
{
    return Format(value, QStringLiteral("0"));
}

} // namespace

QStringList clsDiscNote::ReportLines(bool IncludeAmortization) const
{
    QStringList lines;
    OpenAnalysisReport(lines, QStringLiteral("Note purchase Analysis"));

    OpenReportTable(lines, QStringLiteral("Property information is used to determine the amount of equity the borrower "
                                    "has. More equity makes the note more valuable, but be sure to subtract any "
                                    "other existing mortgages from the property value to get the true amount of "
                                    "equity the borrow holds."));
    lines << QStringLiteral("Append=Market Value|") + money(PropValue)
          << QStringLiteral("Append=;Other Mortgages|") + money(MortBal)
          << QStringLiteral("Append=;Equity|") + money(Equity)
          << QStringLiteral("Append=;Equity %|") + percent(EquityPct)
          << QStringLiteral("TableFormat=<~1.5in|>~.75in") << QStringLiteral("TableBorder=None")
          << QStringLiteral("TableColBold=1") << QStringLiteral("Paragraph=") << QString();

    OpenReportTable(lines, QStringLiteral("The credit score and number of on time payments the borrower has made help "
                                    "determine the note value. The interest rate charged to the borrower is not "
                                    "important when determining the note value but is used to calculate the "
                                    "balance the borrower would have to pay if they decided to pay the note off "
                                    "early."));
    lines << QStringLiteral("Append=Credit Score|") + count(CreditScore)
          << QStringLiteral("Append=;On Time Payments|") + count(OnTime)
          << QStringLiteral("Append=;Interest Rate Charged %|") + percent(IntCharged)
          << QStringLiteral("TableFormat=<~1.5in|>~.75in") << QStringLiteral("TableBorder=None")
          << QStringLiteral("TableColBold=1") << QStringLiteral("Paragraph=") << QString();

    OpenReportTable(lines, QStringLiteral("Scoring and equity help you determine how much return on investment is "
                                    "required to purchase the note at the given risk level. Once the desired "
                                    "return is determined, only the payment amount and number of remaining "
                                    "payments are used for calculating the discount price. The balance owed is "
                                    "important just to be sure you do not pay more for the note than the current "
                                    "payoff amount owed by the borrower."));
    lines << QStringLiteral("Append=Balance Owed|") + money(BalanceOwed)
          << QStringLiteral("Append=;Payments Remaining|") + money(PmtRemaining)
          << QStringLiteral("Append=;Payment Amount|") + money(PmtAmount)
          << QStringLiteral("Append=;Desired Return %|") + percent(DesiredReturn)
          << QStringLiteral("Append=;Discounted Price|") + money(DiscountPrice)
          << QStringLiteral("TableFormat=<~1.5in|>~.75in") << QStringLiteral("TableBorder = None")
          << QStringLiteral("TableColBold = 1") << QStringLiteral("Paragraph=") << QString();

    if (IncludeAmortization && PmtRemaining > 0) {
        lines << QStringLiteral("[TEXT]")
              << QStringLiteral("Paragraph=Old values are what the borrower is bound to, new values are those that "
                                "affect your return on investment. The PV Diff is the difference between the "
                                "borrowers payoff amount and what the payoff would be according to your new terms. "
                                "This actually represents a bonus to your return if the borrower decides to pay "
                                "the note off early.")
              << QStringLiteral("Paragraph = ") << QString() << QStringLiteral("Table")
              << QStringLiteral("Append=Month|Orig Balance|Old PPmt|Old IPmt|New Balance|New PPmt|New Ipmt|PV Diff");
        const int n = std::min<int>(Months(), Schedule.size());
        for (int k = 1; k <= n; ++k) {
            const NoteScheduleRow& row = Schedule.at(k - 1);
            lines << QStringLiteral("Append=;%1|%2|%3|%4|%5|%6|%7|%8")
                         .arg(QString::number(k), money(row.OldBal), money(row.OldPPmt), money(row.OldIPmt),
                              money(row.NewBal), money(row.NewPPmt), money(row.NewIPmt), money(row.PVDiff));
        }
        lines << QStringLiteral("TableFormat=8%|>15%|>10%|>10%|>15%|>10%|>10%|>20%")
              << QStringLiteral("TableBorder = None") << QStringLiteral("Paragraph=") << QString();
    }

    CloseAnalysisReport(lines);
    return lines;
}
