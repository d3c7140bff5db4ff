#include "ValidationMessage.h"

#include "Prompt.h"

QString ValidationText(const QStringList& problems)
{
    QString text = QStringLiteral("The following errors have occured:\n\n");
    for (const QString& line : problems)
        text += line + u'\n';
    return text;
}

bool ReportProblems(const QStringList& problems)
{
    if (problems.isEmpty())
        return true;
    Prompt({PromptKind::Warning, PromptButtons::Ok, QStringLiteral("Whoa!"), ValidationText(problems),
            PromptAnswer::Ok});
    return false;
}
