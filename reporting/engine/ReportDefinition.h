#pragma once
// A whole report definition as the viewer reads it each time the report runs: the report's own
// settings and its ordered data and text sections, each with the members its lines set. The viewer
// hands each section's lines to the section object by member name.
#include "Format.h"  // MoneyFormat
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

enum class ReportSectionKind { Data, Text };

// One line of a section: a member given a value, or an operation called with its arguments.
struct ReportMemberLine {
    QString Member;         // "DetailLevel", "SQLQuery", "SetMode_Table", "TagFormat" ...
    bool IsCall = false;    // an operation rather than a member
    QVariantList Arguments; // a member's one value (text, bool or int); a call's none, one or two
    int LineNumber = 0;     // from 1
};

struct ReportSectionDefinition {
    ReportSectionKind Kind = ReportSectionKind::Data;
    int Sequence = 0; // loop mark: 0 before any [LOOP], 1 inside the loop part, 2 after [ENDLOOP]
    QList<ReportMemberLine> Members;
};

// A line skipped because the definition is in error there.
struct ReportDefinitionProblem {
    int LineNumber = 0; // from 1
    QString Line;
    QString Reason;
};

struct ReportDefinition {
    QString Title = QStringLiteral("Moravex Report");
    QString SubTitle; // placeholders not yet replaced
    bool ShowTitle = true;
    bool ShowHeader = true;
    bool ShowFooter = true;
    std::optional<int> Orientation; // 0 portrait, 1 landscape; unset: the catalogue entry's
    bool Debug = false;
    int ScaleX = 0;
    int ScaleY = 0;
    bool HasLoop = false; // a [LOOP] line was read
    QString LoopQuery;    // placeholders not yet replaced
    int LoopQueryLine = 0; // the line of the loop query, for its error message
    QList<ReportSectionDefinition> Sections;
    QList<ReportDefinitionProblem> Problems;
};

// Reads the lines of a definition. A key whose member the section's kind lacks, and a value that
// is no whole number where one is expected, are skipped and listed in Problems with their line.
ReportDefinition ParseReportDefinition(const QStringList& lines);
// The file's lines parsed; false when the file cannot be read.
bool ReadReportDefinition(const QString& path, ReportDefinition& definition);

