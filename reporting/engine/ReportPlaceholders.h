#pragma once
// The placeholders of report definitions: a name between two "%" signs, matched ignoring letter
// case, every occurrence replaced.
#include <QDate>
#include <QString>

// The values of one run that the run placeholders stand for.
struct ReportRunValues {
    qint32 SelectedId = 0;       // %SELECTEDID%
    QString SelectedYear;        // %SELECTEDYEAR%
    QString SelectedDescription; // %SELECTEDDESCRIPTION%
    QDate StartDate;             // %STARTDATE%, "mm/dd/yyyy"
    QDate EndDate;               // %ENDDATE%
};

// The value with its single quotes doubled, for putting it between the quotes a definition's SQL
// wrote around a placeholder.
QString SqlQuoteInner(const QString& value);

// Replaces %SELECTEDID%, %SELECTEDYEAR%, %SELECTEDDESCRIPTION%, %STARTDATE% and %ENDDATE%, in that
// order. For a text that is SQL (the loop query, a section's query), forSql doubles the single
// quotes of the texts put in, so a description with a quote stays inside the literal it was
// written in.
QString ReplaceRunPlaceholders(const QString& text, const ReportRunValues& values, bool forSql);

// Replaces the report text macros in place: %DAY%, %MONTH%, %MONTHNAME%, %YEAR%, %DATE%, %TIME%
// from the clock, then %COMPANYNAME%, %ADDRESS%, %CITY%, %STATE%, %ZIP%, %PHONE%, %FAX%,
// %EMAIL%, %WEB% and %COUNTY% from the configuration record. For a text that is SQL, forSql
// doubles the single quotes of the texts put in, as ReplaceRunPlaceholders does.
void ExpandTextMacros(QString& text, bool forSql = false);
