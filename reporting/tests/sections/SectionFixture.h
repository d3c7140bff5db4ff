#pragma once
// The data and text sections run headless on the recording page engine over a fixture database:
// a definition's lines are parsed, its sections made by the installed factory, given their run
// values and printed one after the other, each after an empty paragraph as the run does.
#include "Clock.h"
#include "Configuration.h"
#include "Database.h"
#include "PrintingControl.h"
#include "ReportDefinition.h"
#include "ReportRunner.h"
#include "ReportSections.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class SectionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString();
        Clock::setToday(QDate(2024, 3, 15));
        ConfigurationRecord.CompanyName = QStringLiteral("Harbor Lane Rentals");
        ReportRunner::DefineStyles(vp);
        vp.StartDoc();
    }
    void TearDown() override
    {
        Clock::reset();
        ConfigurationRecord = {};
    }

    // Runs every section of the definition; ends the document unless keepOpen.
    void run(const QStringList& lines, bool keepOpen = false)
    {
        const ReportDefinition definition = ParseReportDefinition(lines);
        ASSERT_TRUE(definition.Problems.isEmpty()) << definition.Problems.first().Reason.toStdString();
        values.ScaleX = definition.ScaleX;
        values.ScaleY = definition.ScaleY;
        for (const ReportSectionDefinition& source : definition.Sections) {
            std::unique_ptr<ReportSectionObject> section = NewReportSection(source.Kind);
            for (const ReportMemberLine& line : source.Members)
                section->SetMember(line);
            section->SetRunValues(values);
            section->SetLoopId(loopId);
            vp.Paragraph(QString());
            section->ShowData(vp);
            sections.push_back(std::move(section));
        }
        if (!keepOpen)
            vp.EndDoc();
    }

    // Every text of every page, in drawing order.
    QStringList texts() const
    {
        QStringList all;
        for (const Page& page : vp.Document().Pages)
            all += PageTexts(page);
        return all;
    }
    // The tables of the document, in order.
    QList<FlowBlock> tables() const
    {
        QList<FlowBlock> found;
        for (const FlowBlock& block : vp.Document().Flow) {
            if (block.BlockKind == FlowBlock::Kind::Table)
                found.append(block);
        }
        return found;
    }
    static QStringList rowTexts(const QList<FlowTableCell>& row)
    {
        QStringList cells;
        for (const FlowTableCell& cell : row)
            cells.append(cell.Text);
        return cells;
    }
    // The first text call of the document that reads exactly so.
    const DrawCall* textCall(const QString& text) const
    {
        for (const Page& page : vp.Document().Pages) {
            for (const DrawCall& call : page.Calls) {
                if (call.Kind == DrawKind::Text && call.Text == text)
                    return &call;
            }
        }
        return nullptr;
    }
    QList<DrawCall> calls(DrawKind kind) const
    {
        QList<DrawCall> found;
        for (const Page& page : vp.Document().Pages) {
            for (const DrawCall& call : page.Calls) {
                if (call.Kind == kind)
                    found.append(call);
            }
        }
        return found;
    }

    TestDatabase m_db;
    PrintingControl vp;
    SectionRunValues values;
    QString loopId;
    std::vector<std::unique_ptr<ReportSectionObject>> sections;
};

// Lists of texts read in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '"' << list.join(QLatin1String("\", \"")).toStdString() << '"';
}
