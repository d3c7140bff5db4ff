#pragma once
// The statements of a report definition (a data section's query, a text section's queries, the
// loop query) come from a file anyone may have written: each is opened through the data layer's
// read-only open, so a statement that would change the database in any way never runs. A refused
// statement is kept as a definition error of its line, which the run lists with the others.
#include "Database.h"
#include "ReportDefinition.h"

#include <QList>
#include <QString>

class ReportStatements {
public:
    // Opens the statement and gives its number of rows, or -1 when it fails (rs is then null).
    // source is the definition line it came from; leftOut says what the report does without it
    // ("section", "loop").
    int open(RecordsetPtr& rs, const QString& sql, const ReportMemberLine& source,
             const QString& leftOut = QStringLiteral("section"));
    // Whether the statement would be refused, found before anything is printed, so a section can
    // be left out whole; the refusal is kept as with open.
    bool refuses(const QString& sql, const ReportMemberLine& source,
                 const QString& leftOut = QStringLiteral("section"));
    // Whether the last open was refused because the statement would change the database.
    bool lastRefused() const { return m_lastRefused; }
    const QList<ReportDefinitionProblem>& Problems() const { return m_problems; }

    // A definition line as the file wrote it, for the error list: "SQLQUERY=SELECT ...".
    static QString LineText(const ReportMemberLine& source);

private:
    void keepRefusal(const ReportMemberLine& source, const QString& leftOut);

    QList<ReportDefinitionProblem> m_problems;
    bool m_lastRefused = false;
};
