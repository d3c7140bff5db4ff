#include "AnalysisPrint.h"

#include "ReportWriter.h"

QString AnalysisDisclaimer()
{
    return QStringLiteral(
        "This analysis provides estimates based upon data you enter. To simplify data entry, it uses "
        "approximations and roundings for certain items in the calculation. As a result, the final "
        "calculations that are provided by Moravex may be different than those obtained by other sources. "
        "The results of this analysis should not be interpreted as a promise of results. Therefore, before "
        "making a final decision regarding investments, you should perform due diligence in verifying your "
        "entered data and the results provided by this analysis.");
}

void OpenAnalysisReport(QStringList& lines, const QString& title)
{
    lines << QStringLiteral("[GENERAL]") << QString() << QStringLiteral("[HEADER]") << QStringLiteral("Title=") + title
          << QString();
}

void OpenReportTable(QStringList& lines, const QString& paragraph)
{
    lines << QStringLiteral("[TEXT]") << QStringLiteral("Paragraph=") + paragraph << QStringLiteral("Paragraph=")
          << QString() << QStringLiteral("Table");
}

void CloseAnalysisReport(QStringList& lines)
{
    lines << QStringLiteral("[TEXT]") << QStringLiteral("Paragraph=") << QStringLiteral("Paragraph=") + AnalysisDisclaimer()
          << QString() << QStringLiteral("[FOOTER]") << QString();
}

bool WriteScratchDefinition(const QStringList& lines, QString* why)
{
    return WriteReportDefinition(ScratchReportPath(), lines, why);
}
