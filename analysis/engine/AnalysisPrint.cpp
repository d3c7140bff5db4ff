#include "AnalysisPrint.h"

#include "Prompt.h"
#include "ReportServices.h"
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

bool PrintScratchReport(const QStringList& lines, QObject* owner)
{
    const QString path = ScratchReportPath();
    QString why;
    if (!WriteReportDefinition(path, lines, &why)) {
        ShowMessage(QStringLiteral("The report could not be written to\r\n%1\r\n%2").arg(path, why),
                    QStringLiteral("Print Error"), PromptKind::Warning, owner);
        return false;
    }
    if (!Reports().runReport) {
        ShowMessage(QStringLiteral("The report was written to\r\n%1\r\nbut no report viewer is installed "
                                   "to show it.")
                        .arg(path),
                    QStringLiteral("Print"), PromptKind::Information, owner);
        return false;
    }
    Reports().runReport(1);
    return true;
}
