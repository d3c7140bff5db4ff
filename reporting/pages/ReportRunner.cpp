#include "ReportRunner.h"

#include "Configuration.h"
#include "Clock.h"
#include "Database.h"
#include "Descriptions.h"
#include "Globals.h"
#include "Preferences.h"
#include "Prompt.h"
#include "Registry.h"
#include "ReportPlaceholders.h"
#include "ReportStatements.h"
#include "Shell.h"

namespace {
const QString MarginTop = QStringLiteral("rpt\\MarginTop");
const QString MarginBottom = QStringLiteral("rpt\\MarginBottom");
const QString MarginLeft = QStringLiteral("rpt\\MarginLeft");
const QString MarginRight = QStringLiteral("rpt\\MarginRight");
constexpr int DefaultMargin = 1440;

constexpr qint32 Navy = 8388608;
constexpr qint32 DarkPurple = 4194368;
constexpr qint32 LightGrey = 14737632;

int margin(const QString& name)
{
    return RegGetDword(RegKey::Settings, name, DefaultMargin);
}

// The engine's base settings, which "Default" records: Arial 10 in black, nothing else set.
void baseSettings(PrintingControl& vp)
{
    vp.SetFontName(QStringLiteral("Arial"));
    vp.SetFontSize(10);
    vp.SetFontBold(false);
    vp.SetFontItalic(false);
    vp.SetFontUnderline(false);
    vp.SetTextColor(0);
    vp.SetPenColor(0);
    vp.SetPenWidth(0);
    vp.SetPenStyle(0);
    vp.SetBrushColor(0xFFFFFF);
    vp.SetBrushStyle(0);
    vp.SetSpaceBefore(QStringLiteral("0"));
    vp.SetSpaceAfter(QStringLiteral("0"));
    vp.SetIndentLeft(QStringLiteral("0"));
    vp.SetIndentRight(QStringLiteral("0"));
    vp.SetTextAlignment(TextAlign::Left);
    vp.SetTextAngle(0);
}

constexpr int FontColorParagraph = StyleParts::Font | StyleParts::Color | StyleParts::Paragraph;
} // namespace

namespace ReportMargins {
int Top() { return margin(MarginTop); }
int Bottom() { return margin(MarginBottom); }
int Left() { return margin(MarginLeft); }
int Right() { return margin(MarginRight); }

void Save(const PrintingControl& vp)
{
    RegSetDword(RegKey::Settings, MarginTop, vp.MarginTop());
    RegSetDword(RegKey::Settings, MarginBottom, vp.MarginBottom());
    RegSetDword(RegKey::Settings, MarginLeft, vp.MarginLeft());
    RegSetDword(RegKey::Settings, MarginRight, vp.MarginRight());
}
} // namespace ReportMargins

void ReportRunner::RunReport(int reportIndex)
{
    ReportCatalogEntry* entry = ReportCatalogAt(reportIndex);
    if (!entry || m_state.IsBusy)
        return;
    ResetReport();
    m_state.IsBusy = true;
    m_state.ReportIndex = reportIndex;
    LoadDefinition(*entry);
    SetupPage(*entry);
    PrintReportHead(*entry);
    RunSections(*entry);
    SectionProblems(*entry);
    if (m_host)
        m_host->BeforeShow();
    ShowReport();
    m_state.IsBusy = false;
    ReportDefinitionErrors();
}

void ReportRunner::ResetReport()
{
    m_state = ReportRunState{};
    m_sections.clear();
    m_errors.clear();
}

void ReportRunner::LoadDefinition(const ReportCatalogEntry& entry)
{
    const QString path = ReportsPath + entry.FileName;
    // The user is told when the file cannot be opened; the run goes on with no sections.
    const int fileNo = DOS_OpenFile(path, 0, 0, true);
    if (fileNo < 1)
        return;
    DOS_CloseFile(fileNo);
    ReportDefinition definition;
    if (!ReadReportDefinition(path, definition))
        return;
    m_state.Title = definition.Title;
    m_state.Subtitle = definition.SubTitle;
    m_state.ShowTitle = definition.ShowTitle;
    m_state.ShowHeader = definition.ShowHeader;
    m_state.ShowFooter = definition.ShowFooter;
    m_state.Orientation = definition.Orientation.value_or(2);
    m_state.DebugMode = definition.Debug;
    m_state.ScaleX = definition.ScaleX;
    m_state.ScaleY = definition.ScaleY;
    m_state.LoopQuery = definition.LoopQuery;
    m_state.LoopQueryLine = definition.LoopQueryLine;
    for (const ReportSectionDefinition& source : definition.Sections) {
        std::unique_ptr<ReportSectionObject> section = CreateReportSection(source.Kind);
        section->Sequence = source.Sequence;
        for (const ReportMemberLine& line : source.Members) {
            if (line.Member == QLatin1String("DetailLevel") && !line.Arguments.isEmpty())
                section->DetailLevel = line.Arguments.first().toInt();
            section->SetMember(line);
        }
        m_sections.push_back(std::move(section));
    }
    for (const ReportDefinitionProblem& problem : definition.Problems)
        AddDefinitionError(entry, problem);
}

void ReportRunner::AddDefinitionError(const ReportCatalogEntry& entry, const ReportDefinitionProblem& problem)
{
    const QString error = QStringLiteral("%1, line %2: %3\n    %4")
                              .arg(entry.FileName)
                              .arg(problem.LineNumber)
                              .arg(problem.Reason, problem.Line);
    // A section inside the loop finds its errors once per row; they are listed once.
    if (!m_errors.contains(error))
        m_errors.append(error);
}

void ReportRunner::SectionProblems(const ReportCatalogEntry& entry)
{
    for (const auto& section : m_sections) {
        for (const ReportDefinitionProblem& problem : section->Problems())
            AddDefinitionError(entry, problem);
    }
}

void ReportRunner::DateRangeOf(const ReportCatalogEntry& entry, const QDate& today, QDate& start, QDate& end)
{
    const int year = today.year();
    int mode = entry.DateRange >= 1 && entry.DateRange <= 3 ? entry.DateRange : entry.DateMode;
    switch (mode) {
    case 1:
        start = QDate(year, 1, 1);
        end = today;
        break;
    case 2:
        start = today.addYears(-1);
        end = today;
        break;
    case 3:
        start = QDate(year - 1, 1, 1);
        end = QDate(year - 1, 12, 31);
        break;
    default:
        start = entry.StartDate;
        end = entry.EndDate;
        break;
    }
}

void ReportRunner::DefineStyles(PrintingControl& vp)
{
    // Each style starts from its base and changes what its row gives (no font: the base's; bold -1:
    // the base's; no length: the base's; pen colour -1: the base's).
    struct StyleLook {
        const char* name;
        const char* base;
        const char* font;
        double size;
        int bold;
        qint32 color;
        const char* spaceBefore;
        const char* spaceAfter;
        const char* indents;
        qint32 penColor;
        int penWidth;
    };
    static const StyleLook looks[] = {
        {"Title", "Default", "Tahoma", 24, 1, Navy, nullptr, "12pt", nullptr, -1, 0},
        {"Table", "Default", "Arial", 8, -1, 0, "1pt", "1pt", "4pt", -1, 0},
        {"TableGroupHeader", "Table", nullptr, 0, 1, Navy, nullptr, nullptr, nullptr, -1, 0},
        {"TableGroupTotal", "Table", nullptr, 0, -1, Navy, "3pt", nullptr, nullptr, -1, 0},
        {"SectionTitle", "Default", "Arial", 12, 1, Navy, "6pt", nullptr, nullptr, -1, 0},
        {"SepLine", "Default", "Arial", 9, 1, DarkPurple, nullptr, nullptr, nullptr, DarkPurple, 10},
        {"Info", "Default", "Arial", 12, -1, 0, nullptr, nullptr, nullptr, -1, 0},
        {"TinyText", "Default", "Arial", 8, -1, 0, nullptr, nullptr, nullptr, -1, 0},
    };
    vp.StyleReset();
    vp.StyleSet(QStringLiteral("Default"), StyleParts::All);
    for (const StyleLook& look : looks) {
        vp.StyleApply(QLatin1String(look.base));
        if (look.font) {
            vp.SetFontName(QLatin1String(look.font));
            vp.SetFontSize(look.size);
        }
        if (look.bold >= 0)
            vp.SetFontBold(look.bold == 1);
        vp.SetFontUnderline(false);
        vp.SetTextColor(look.color);
        if (look.spaceBefore)
            vp.SetSpaceBefore(QLatin1String(look.spaceBefore));
        if (look.spaceAfter)
            vp.SetSpaceAfter(QLatin1String(look.spaceAfter));
        if (look.indents) {
            vp.SetIndentLeft(QLatin1String(look.indents));
            vp.SetIndentRight(QLatin1String(look.indents));
        }
        if (look.penColor >= 0) {
            vp.SetPenColor(look.penColor);
            vp.SetPenWidth(look.penWidth);
        }
        vp.StyleSet(QLatin1String(look.name), FontColorParagraph);
    }
}

void ReportRunner::SetupPage(ReportCatalogEntry& entry)
{
    if (m_state.Orientation == 0 || m_state.Orientation == 1)
        entry.Orientation = m_state.Orientation;
    baseSettings(m_vp);
    m_vp.SetOrientation(entry.Orientation);
    m_vp.SetMarginBottom(ReportMargins::Bottom());
    m_vp.SetMarginLeft(ReportMargins::Left());
    m_vp.SetMarginRight(ReportMargins::Right());
    m_vp.SetMarginTop(ReportMargins::Top());
    DefineStyles(m_vp);
    if (entry.SelectKind != 0)
        m_state.SelectedDescription = db_GetDescription(entry.SelectKind, entry.SelectedId);
    DateRangeOf(entry, Clock::today(), m_state.StartDate, m_state.EndDate);
    m_state.IsReport = entry.Kind == ReportKind::Report || entry.Kind == ReportKind::Printable;
    m_detailLevel = entry.DetailLevel;
    if (m_host)
        m_host->PrepareWindow(entry, m_state);
}

QString ReportRunner::ExpandPlaceholders(QString& text, bool forSql) const
{
    const ReportCatalogEntry* entry = ReportCatalogAt(m_state.ReportIndex);
    const ReportRunValues values{entry ? entry->SelectedId : 0, entry ? entry->SelectedYear : QString(),
                                 m_state.SelectedDescription, m_state.StartDate, m_state.EndDate};
    text = ReplaceRunPlaceholders(text, values, forSql);
    return text;
}

void ReportRunner::PrintReportHead(const ReportCatalogEntry& entry)
{
    m_vp.StyleApply(QStringLiteral("Default"));
    m_vp.Clear();
    m_vp.SetDocName(entry.Description);
    const QString today = Clock::today().toString(QStringLiteral("MM/dd/yyyy"));
    m_vp.SetHeader(m_state.ShowHeader ? ConfigurationRecord.CompanyName + QStringLiteral("||") + today
                                      : QStringLiteral("||"));
    m_vp.SetFooter(m_state.ShowFooter ? entry.Description + QStringLiteral("||Page %d") : QStringLiteral("||"));
    m_vp.SetHeaderFont(QStringLiteral("Arial"), 10);
    m_vp.SetPageBorder(7);
    m_vp.StyleApply(QStringLiteral("Default"));
    m_vp.StartDoc();
    if (!m_state.ShowTitle)
        return;
    const double width = qRound(m_vp.PageWidth() - m_vp.MarginLeft() - m_vp.MarginRight());
    m_vp.SetPenColor(LightGrey);
    m_vp.SetBrushColor(LightGrey);
    m_vp.SetPenWidth(0);
    m_vp.SetPenStyle(0);
    m_vp.SetBrushStyle(0);
    const double x = m_vp.CurrentX();
    const double top = m_vp.CurrentY();
    m_vp.DrawRectangle(x, top, x + width, top + 800);
    m_vp.SetCurrentX(x + 100);
    m_vp.SetCurrentY(top + 100);
    m_vp.StyleApply(QStringLiteral("Title"));
    m_vp.Paragraph(m_state.Title);
    m_vp.StyleApply(QStringLiteral("Default"));
    m_vp.SetCurrentX(m_vp.MarginLeft());
    m_vp.SetCurrentY(top + 900);
    if (!m_state.Subtitle.isEmpty()) {
        m_vp.StyleApply(QStringLiteral("Info"));
        QString subtitle = m_state.Subtitle;
        m_vp.Paragraph(ExpandPlaceholders(subtitle));
    }
}

void ReportRunner::RunSection(ReportSectionObject& section)
{
    m_vp.Paragraph(QString());
    section.ShowData(m_vp);
}

void ReportRunner::RunSections(const ReportCatalogEntry& entry)
{
    if (m_sections.empty())
        return;
    const SectionRunValues values{m_state.DebugMode, entry.SelectedId,  m_state.SelectedDescription,
                                  m_state.StartDate, m_state.EndDate,   entry.SelectedYear,
                                  m_state.ScaleX,    m_state.ScaleY,    ColWrap};
    for (const auto& section : m_sections)
        section->SetRunValues(values);
    const auto due = [this](const ReportSectionObject& section) {
        return section.DetailLevel == 0 || section.DetailLevel == m_detailLevel;
    };
    if (m_state.LoopQuery.isEmpty()) {
        for (const auto& section : m_sections) {
            if (due(*section))
                RunSection(*section);
        }
        return;
    }
    ExpandPlaceholders(m_state.LoopQuery, true);
    const auto runMarked = [&](int sequence, const QString* loopId) {
        for (const auto& section : m_sections) {
            if (section->Sequence != sequence || !due(*section))
                continue;
            if (loopId)
                section->SetLoopId(*loopId);
            RunSection(*section);
        }
    };
    runMarked(0, nullptr);
    RecordsetPtr rs;
    // The loop query runs read-only; one that would change the database leaves the loop out.
    ReportStatements statements;
    const ReportMemberLine source{QStringLiteral("SQLQuery"), false, {m_state.LoopQuery}, m_state.LoopQueryLine};
    const int count = statements.open(rs, db_RewriteUserSql(m_state.LoopQuery), source, QStringLiteral("loop"));
    for (const ReportDefinitionProblem& problem : statements.Problems())
        AddDefinitionError(entry, problem);
    if (count > 0) {
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // A row without a value in its first column runs with the empty id.
            const DbValue value = rs->field(0).value();
            const QString loopId = value.isNull() ? QString() : value.toString();
            runMarked(1, &loopId);
        }
    }
    db_CloseRecordset(rs);
    runMarked(2, nullptr);
}

void ReportRunner::ShowReport()
{
    m_vp.StyleApply(QStringLiteral("Default"));
    m_vp.EndDoc();
}

void ReportRunner::ReportDefinitionErrors()
{
    if (m_errors.isEmpty())
        return;
    ShowMessage(QStringLiteral("The report definition has errors. These lines were skipped:\n\n") +
                    m_errors.join(QLatin1Char('\n')),
                QStringLiteral("Report Definition Error"), PromptKind::Warning);
}
