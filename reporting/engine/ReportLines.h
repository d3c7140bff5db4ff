#pragma once
// One line of a report definition file as each of its two readers sees it. The catalogue reader
// keeps the blanks around the key and the value of a "key=value" line; the viewer's reader trims
// both. Trimming removes spaces only.
#include <QString>

enum class ReportReader { Catalog, Viewer };

enum class ReportLineKind {
    Skip,    // empty line or comment ("#" as the very first character)
    Key,     // "KEY=value", or a bare key without "="
    Section, // a bare key that names one of the sections
};

enum class ReportSection { None, General, Header, Footer, Data, Text, Loop, EndLoop };

struct ReportLine {
    ReportLineKind Kind = ReportLineKind::Skip;
    ReportSection Section = ReportSection::None; // for section lines
    QString Key;                                 // always upper case
    QString Value;                               // empty for a bare key
};

ReportLine ClassifyReportLine(const QString& line, ReportReader reader);

// The text without the spaces at both ends (tabs and other blanks stay).
QString TrimSpaces(const QString& text);
