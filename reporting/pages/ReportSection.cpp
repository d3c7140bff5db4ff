#include "ReportSection.h"

#include "ReportPlaceholders.h"

namespace {
class SilentSection : public ReportSectionObject {
public:
    void SetMember(const ReportMemberLine&) override {}
    void SetRunValues(const SectionRunValues&) override {}
    void SetLoopId(const QString&) override {}
    void ShowData(PrintingControl&) override {}
};

ReportSectionFactory& factory()
{
    static ReportSectionFactory installed;
    return installed;
}
} // namespace

ReportSectionFactory SetReportSectionFactory(ReportSectionFactory next)
{
    ReportSectionFactory previous = std::move(factory());
    factory() = std::move(next);
    return previous;
}

std::unique_ptr<ReportSectionObject> CreateReportSection(ReportSectionKind kind)
{
    std::unique_ptr<ReportSectionObject> section;
    if (factory())
        section = factory()(kind);
    if (!section)
        section = std::make_unique<SilentSection>();
    return section;
}

QString ExpandSectionPlaceholders(const QString& text, const SectionRunValues& values, const QString& loopId,
                                  bool forSql)
{
    QString result = text;
    result.replace(QLatin1String("%LOOPID%"), forSql ? SqlQuoteInner(loopId) : loopId, Qt::CaseInsensitive);
    const ReportRunValues run{values.SelectedId, values.ShowYear, values.SelectedDescription, values.StartDate,
                              values.EndDate};
    result = ReplaceRunPlaceholders(result, run, forSql);
    ExpandTextMacros(result, forSql);
    return result;
}
