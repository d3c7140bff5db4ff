#pragma once
// Running a report: one catalogue entry turned into a laid-out document on the page-layout
// engine. This is the viewer's run without its window: reset, read the definition into settings
// and sections, set the page up with its styles and date range, print the report head, run the
// sections (with the loop), end the document. The viewer window supplies a host that fills its
// selectors and lays itself out at the steps where the run asks for it.
#include "PrintingControl.h"
#include "ReportCatalog.h"
#include "ReportDefinition.h"
#include "ReportSection.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

// The viewer's report settings; every run starts from these values.
struct ReportRunState {
    bool IsReport = true;
    int ReportIndex = 0;
    bool IsBusy = false;
    QString SelectedDescription;
    QDate StartDate;
    QDate EndDate;
    QString LoopQuery;
    int LoopQueryLine = 0;
    QString Title = QStringLiteral("Moravex Report");
    bool ShowTitle = true;
    bool ShowHeader = true;
    bool ShowFooter = true;
    QString Subtitle;
    int Orientation = 2; // 0 portrait, 1 landscape, 2 not given
    bool DebugMode = false;
    int ScaleX = 0;
    int ScaleY = 0;
};

class ReportRunHost {
public:
    virtual ~ReportRunHost() = default;
    // The window's part of the page set-up: caption, check marks, date pickers and selector.
    virtual void PrepareWindow(const ReportCatalogEntry& entry, const ReportRunState& state) = 0;
    // After the sections, before the document is ended: lay out, let pending events run.
    virtual void BeforeShow() = 0;
};

// The margins of every report, in the settings under Global\Settings.
namespace ReportMargins {
int Top();
int Bottom();
int Left();
int Right();
// Stores the engine's current margins.
void Save(const PrintingControl& vp);
} // namespace ReportMargins

class ReportRunner {
public:
    explicit ReportRunner(PrintingControl& vp) : m_vp(vp) {}

    void SetHost(ReportRunHost* host) { m_host = host; }
    // Runs catalogue entry reportIndex (from 1). An index outside the catalogue runs nothing.
    void RunReport(int reportIndex);

    // The run placeholders of SUBTITLE and the loop query, in place; forSql for the loop query.
    QString ExpandPlaceholders(QString& text, bool forSql = false) const;

    const ReportRunState& State() const { return m_state; }
    bool IsBusy() const { return m_state.IsBusy; }
    int SectionCount() const { return int(m_sections.size()); }
    ReportSectionObject* Section(int number) const { return m_sections.at(number - 1).get(); } // from 1
    // The lines the last run skipped as errors of the definition, one text each.
    QStringList DefinitionErrors() const { return m_errors; }

    // The date range of an entry on a day (the run uses the clock's today).
    static void DateRangeOf(const ReportCatalogEntry& entry, const QDate& today, QDate& start, QDate& end);
    // The named styles every run defines, recorded on the engine from its settings now.
    static void DefineStyles(PrintingControl& vp);

private:
    void ResetReport();
    void LoadDefinition(const ReportCatalogEntry& entry);
    void SetupPage(ReportCatalogEntry& entry);
    void PrintReportHead(const ReportCatalogEntry& entry);
    void RunSections(const ReportCatalogEntry& entry);
    void RunSection(ReportSectionObject& section);
    void ShowReport();
    void ReportDefinitionErrors();
    void AddDefinitionError(const ReportCatalogEntry& entry, const ReportDefinitionProblem& problem);
    // The errors the sections found in their lines while they ran.
    void SectionProblems(const ReportCatalogEntry& entry);

    PrintingControl& m_vp;
    ReportRunHost* m_host = nullptr;
    ReportRunState m_state;
    std::vector<std::unique_ptr<ReportSectionObject>> m_sections;
    QStringList m_errors;
    int m_detailLevel = 1;
};
