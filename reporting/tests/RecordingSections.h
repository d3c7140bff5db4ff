#pragma once
// Sections that record what the report run asks of them, for the run's and the viewer's tests.
// A section's name is the value of its SQLQUERY line; ShowData logs "name:loopid" and prints the
// name as a paragraph, or as many paragraphs as its PARAGRAPH line asks ("Paragraph=120"), then
// the table of its TABLEFORMAT, TABLEHEADER and TABLE lines in the "Table" style.
#include "PrintingControl.h"
#include "ReportSection.h"

#include <QStringList>

struct SectionLog {
    QStringList shown;                   // "name:loopid" per ShowData
    QList<ReportMemberLine> members;     // every line given to a section
    QList<SectionRunValues> runValues;   // per SetRunValues
};

class RecordingSection : public ReportSectionObject {
public:
    RecordingSection(SectionLog& log, ReportSectionKind kind) : m_log(log), m_kind(kind) {}

    void SetMember(const ReportMemberLine& line) override
    {
        m_log.members.append(line);
        if (line.Member == QLatin1String("SQLQuery"))
            m_name = line.Arguments.value(0).toString();
        if (line.Member == QLatin1String("Paragraph"))
            m_paragraphs = line.Arguments.value(0).toString().toInt();
        if (line.Member == QLatin1String("TableFormat"))
            m_format = line.Arguments.value(0).toString();
        if (line.Member == QLatin1String("TableHeader"))
            m_header = line.Arguments.value(0).toString();
        if (line.Member == QLatin1String("Table"))
            m_body = line.Arguments.value(0).toString();
    }
    void SetRunValues(const SectionRunValues& values) override { m_log.runValues.append(values); }
    void SetLoopId(const QString& loopId) override { m_loopId = loopId; }
    void ShowData(PrintingControl& vp) override
    {
        m_log.shown.append(m_name + ':' + m_loopId);
        for (int i = 0; i < qMax(1, m_paragraphs); ++i)
            vp.Paragraph(m_name + (m_paragraphs > 0 ? QStringLiteral(" line %1").arg(i + 1) : QString()));
        if (!m_body.isEmpty()) {
            vp.StyleApply(QStringLiteral("Table"));
            vp.AddTable(m_format, m_header, m_body);
            vp.StyleApply(QStringLiteral("Default"));
        }
    }

private:
    SectionLog& m_log;
    ReportSectionKind m_kind;
    QString m_name;
    QString m_loopId;
    int m_paragraphs = 0;
    QString m_format;
    QString m_header;
    QString m_body;
};

// Installs a factory of recording sections for its lifetime.
class RecordingSections {
public:
    RecordingSections()
    {
        m_previous = SetReportSectionFactory(
            [this](ReportSectionKind kind) { return std::make_unique<RecordingSection>(log, kind); });
    }
    ~RecordingSections() { SetReportSectionFactory(m_previous); }
    SectionLog log;

private:
    ReportSectionFactory m_previous;
};
