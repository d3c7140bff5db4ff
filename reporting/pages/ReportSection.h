#pragma once
// What the report run needs of a section of a definition: the data and text sections are objects
// of this interface, created by a factory the sections' library installs. The run gives a section
// its lines (members set or operations called by name, as the definition wrote them), then its run
// values, its loop row's id, and asks it to print itself into the page-layout engine.
#include "ReportDefinition.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class PrintingControl;

// The values the run sets on every section before it runs.
struct SectionRunValues {
    bool EnableDebug = false;
    qint32 SelectedId = 0;
    QString SelectedDescription;
    QDate StartDate;
    QDate EndDate;
    QString ShowYear;
    int ScaleX = 0;
    int ScaleY = 0;
    bool ColWrap = true;
};

class ReportSectionObject {
public:
    virtual ~ReportSectionObject() = default;

    // The loop mark (0 before the loop, 1 inside, 2 after) and the detail level (0 every level,
    // 1 full detail, 2 summary), set by the run from the definition.
    int Sequence = 0;
    int DetailLevel = 0;

    // One line of the definition: a member set (DetailLevel, SQLQuery, Paragraph ...) or an
    // operation called (SetMode_Table, TagFormat, DrawBox ...), in file order.
    virtual void SetMember(const ReportMemberLine& line) = 0;
    virtual void SetRunValues(const SectionRunValues& values) = 0;
    // The first column of the loop row, as text; empty outside the loop.
    virtual void SetLoopId(const QString& loopId) = 0;
    // Prints the section at the engine's current position.
    virtual void ShowData(PrintingControl& vp) = 0;
    // Errors of the definition that the section found while it ran (items it could not print as
    // written); the run lists them with the parser's.
    virtual QList<ReportDefinitionProblem> Problems() const { return {}; }
};

using ReportSectionFactory = std::function<std::unique_ptr<ReportSectionObject>(ReportSectionKind)>;

// Installs the factory the run creates its sections with and returns the previous one. Without
// one, sections are created that print nothing.
ReportSectionFactory SetReportSectionFactory(ReportSectionFactory factory);
std::unique_ptr<ReportSectionObject> CreateReportSection(ReportSectionKind kind);

// A section's placeholders: %LOOPID% first, then the run placeholders of ReportPlaceholders.h,
// then the text macros. For a text that is SQL, forSql doubles the single quotes of every text put
// in (the loop id, the year, the description), so record data stays inside the literal the
// definition wrote around it; %SELECTEDID% is always a whole number.
QString ExpandSectionPlaceholders(const QString& text, const SectionRunValues& values, const QString& loopId,
                                  bool forSql);
