#pragma once
// A program folder with a database and a Reports folder, the clock fixed at 03/15/2024, messages
// recorded and sections that record their calls; definitions are written into the folder and
// listed in the catalogue as entries of their own.
#include "Clock.h"
#include "Configuration.h"
#include "Globals.h"
#include "RecordingSections.h"
#include "ReportCatalog.h"
#include "ReportWriter.h"
#include "ScreenTestSupport.h"
#include "TestDatabase.h"

#include <QDir>
#include <gtest/gtest.h>

class ReportRunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.isOpen()) << m_db.error().toStdString();
        ASSERT_TRUE(QDir().mkpath(ReportsPath));
        Clock::setToday(QDate(2024, 3, 15));
        ConfigurationRecord.CompanyName = QStringLiteral("Harbor Lane Rentals");
        ReportCatalog = {NewCatalogEntry(ScratchReportName(), ReportKind::Scratch)};
        ReportCount = 1;
    }

    void TearDown() override
    {
        Clock::reset();
        ReportCatalog.clear();
        ReportCount = 0;
        ConfigurationRecord = {};
    }

    // Writes the definition and appends a report entry for it; returns its number.
    int addReport(const QString& fileName, const QStringList& lines, const QString& description = QString())
    {
        EXPECT_TRUE(WriteReportDefinition(ReportsPath + fileName, lines));
        ReportCatalogEntry entry = NewCatalogEntry(fileName, ReportKind::Report);
        if (!description.isEmpty())
            entry.Description = description;
        ReportCatalog.append(entry);
        ReportCount = int(ReportCatalog.size());
        return ReportCount;
    }

    TestDatabase m_db;
    RecordedPrompts prompts;
    RecordingSections sections;
};
