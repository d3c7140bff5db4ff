#include "ReportStatements.h"

int ReportStatements::open(RecordsetPtr& rs, const QString& sql, const ReportMemberLine& source,
                           const QString& leftOut)
{
    const int count = db_OpenReadOnly(rs, sql);
    m_lastRefused = count < 0 && db_LastStatementRefused();
    if (m_lastRefused)
        keepRefusal(source, leftOut);
    return count;
}

bool ReportStatements::refuses(const QString& sql, const ReportMemberLine& source, const QString& leftOut)
{
    m_lastRefused = !db_StatementReads(sql) && db_LastStatementRefused();
    if (m_lastRefused)
        keepRefusal(source, leftOut);
    return m_lastRefused;
}

void ReportStatements::keepRefusal(const ReportMemberLine& source, const QString& leftOut)
{
    const ReportDefinitionProblem problem{
        source.LineNumber, LineText(source),
        QStringLiteral("The statement would change the database; a report only reads. The %1 was left out.")
            .arg(leftOut)};
    // A section inside the loop runs once per row: its refusal is kept once.
    for (const ReportDefinitionProblem& p : std::as_const(m_problems)) {
        if (p.LineNumber == problem.LineNumber && p.Line == problem.Line)
            return;
    }
    m_problems.append(problem);
}

QString ReportStatements::LineText(const ReportMemberLine& source)
{
    return source.Member.toUpper() + QLatin1Char('=') + source.Arguments.value(0).toString();
}
