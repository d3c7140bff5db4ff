#include "ReportRun.h"

#include "Prompt.h"
#include "ReportServices.h"
#include "ReportWriter.h"

bool RunScratchReport(bool written, const QString& why, QObject* owner)
{
    const QString path = ScratchReportPath();
    if (!written) {
        ShowMessage(QStringLiteral("The report could not be written to\r\n%1\r\n%2").arg(path, why),
                    QStringLiteral("Print Error"), PromptKind::Warning, owner);
        return false;
    }
    if (!Reports().runReport) {
        ShowMessage(QStringLiteral("The report was written to\r\n%1\r\nbut no report viewer is installed to show it.")
                        .arg(path),
                    QStringLiteral("Print"), PromptKind::Information, owner);
        return false;
    }
    Reports().runReport(1);
    return true;
}
