#include "SkippedRecords.h"

#include "Prompt.h"

QString SkippedRecordsMessage(const SkippedRecords& skipped, const SkippedWording& wording)
{
    if (skipped.isEmpty())
        return QString();
    QString text = wording.heading;
    for (const SkippedRecord& record : skipped) {
        const QString label = record.label.trimmed();
        const QString name = record.id == 0      ? wording.listName
                             : label.isEmpty() ? wording.unnamed.arg(record.id)
                                               : wording.labelShape.arg(label);
        text += QLatin1Char('\n') + (name.isEmpty() ? record.reason : name + QStringLiteral(": ") + record.reason) +
                wording.lineEnd;
    }
    return text + wording.closing;
}

void ReportSkippedRecords(const SkippedRecords& skipped, const SkippedWording& wording)
{
    if (!skipped.isEmpty())
        ShowMessage(SkippedRecordsMessage(skipped, wording), wording.title, PromptKind::Warning);
}
