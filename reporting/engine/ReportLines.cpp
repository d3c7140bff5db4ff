#include "ReportLines.h"

namespace {
ReportSection sectionNamed(const QString& key)
{
    static const struct {
        const char* name;
        ReportSection section;
    } sections[] = {
        {"[GENERAL]", ReportSection::General}, {"[HEADER]", ReportSection::Header},
        {"[FOOTER]", ReportSection::Footer},   {"[DATA]", ReportSection::Data},
        {"[TEXT]", ReportSection::Text},       {"[LOOP]", ReportSection::Loop},
        {"[ENDLOOP]", ReportSection::EndLoop},
    };
    for (const auto& s : sections) {
        if (key == QLatin1String(s.name))
            return s.section;
    }
    return ReportSection::None;
}
} // namespace

QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.mid(first, last - first);
}

ReportLine ClassifyReportLine(const QString& line, ReportReader reader)
{
    ReportLine result;
    if (line.isEmpty() || line.startsWith('#'))
        return result;
    result.Kind = ReportLineKind::Key;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) {
        result.Key = TrimSpaces(line).toUpper();
        result.Section = sectionNamed(result.Key);
        if (result.Section != ReportSection::None)
            result.Kind = ReportLineKind::Section;
        return result;
    }
    result.Key = line.left(equals).toUpper();
    result.Value = line.mid(equals + 1);
    if (reader == ReportReader::Viewer) {
        result.Key = TrimSpaces(result.Key);
        result.Value = TrimSpaces(result.Value);
    }
    return result;
}
