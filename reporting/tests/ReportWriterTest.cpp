#include "ReportWriter.h"
#include "ReportDefinition.h"
#include "ReportsFolder.h"

#include <unistd.h>

using ReportWriter = ReportsFolderTest;

TEST_F(ReportWriter, TheGridPrintWritesTheScratchDefinitionByteForByte)
{
    const QString sql = "SELECT Name AS [Tenant] FROM Tenant WHERE Name LIKE '%O''Neil%'";
    ASSERT_TRUE(WriteScratchReport("Moravex Data View", QString(), sql));
    EXPECT_EQ(ScratchReportPath(), ReportsPath + "SysReport");
    EXPECT_EQ(readBytes(ScratchReportPath()),
              QByteArray("[GENERAL]\r\n\r\n[HEADER]\r\nTitle=Moravex Data View\r\n\r\n[DATA]\r\nSQLQuery=") +
                  sql.toUtf8() + "\r\nShowTable\r\n\r\n[FOOTER]\r\n\r\n");
}

TEST_F(ReportWriter, TheConsoleWritesASubtitleAndReplacesTheOldFile)
{
    ASSERT_TRUE(WriteScratchReport("Moravex Data View", QString(), "SELECT 1"));
    ASSERT_TRUE(
        WriteScratchReport("Database Browser Query", "Query: select * from Unit", "select * from Unit"));
    EXPECT_EQ(readBytes(ScratchReportPath()),
              QByteArray("[GENERAL]\r\n\r\n[HEADER]\r\nTitle=Database Browser Query\r\n"
                         "SubTitle=Query: select * from Unit\r\n\r\n[DATA]\r\nSQLQuery=select * from Unit\r\n"
                         "ShowTable\r\n\r\n[FOOTER]\r\n\r\n"));
}

TEST_F(ReportWriter, AQueryOverSeveralLinesStaysOneKeyAndReadsBack)
{
    const QString sql = "SELECT Name,\r\n       Rent\nFROM Lease\rWHERE Rent > 0";
    const QString title = QString::fromUtf8("Mieten \xc3\xbc"
                                            "ber 1.000 \xe2\x82\xac");
    ASSERT_TRUE(WriteScratchReport(title, "Query: " + sql, sql));

    const QByteArray bytes = readBytes(ScratchReportPath());
    EXPECT_EQ(bytes.count("\r\n"), 12);
    EXPECT_EQ(bytes.count('\n'), 12);
    EXPECT_EQ(bytes.count('\r'), 12);

    ReportDefinition d;
    ASSERT_TRUE(ReadReportDefinition(ScratchReportPath(), d));
    const QString joined = "SELECT Name,        Rent FROM Lease WHERE Rent > 0";
    EXPECT_EQ(d.Title, title);
    EXPECT_EQ(d.SubTitle, "Query: " + joined);
    ASSERT_EQ(d.Sections.size(), 1);
    EXPECT_EQ(d.Sections[0].Kind, ReportSectionKind::Data);
    ASSERT_EQ(d.Sections[0].Members.size(), 2);
    EXPECT_EQ(d.Sections[0].Members[0].Member, "SQLQuery");
    EXPECT_EQ(d.Sections[0].Members[0].Arguments.value(0).toString(), joined);
    EXPECT_EQ(d.Sections[0].Members[1].Member, "SetMode_Table");
    EXPECT_TRUE(d.Problems.isEmpty());
}

TEST_F(ReportWriter, TheScratchFileStaysTheCataloguesFirstEntryOnly)
{
    ASSERT_TRUE(WriteScratchReport("Moravex Data View", QString(), "SELECT 1"));
    LoadReportCatalog();
    ASSERT_EQ(ReportCount, 1);
    EXPECT_EQ(ReportCatalog[0].Kind, ReportKind::Scratch);
    EXPECT_EQ(ReportCatalog[0].Description, "");
}

TEST_F(ReportWriter, AMissingReportsFolderIsMade)
{
    ASSERT_TRUE(QDir(ReportsPath).removeRecursively());
    ASSERT_TRUE(WriteScratchReport("T", QString(), "SELECT 1"));
    EXPECT_TRUE(QFile::exists(ReportsPath + "SysReport"));
}

TEST_F(ReportWriter, AFolderThatCannotBeMadeIsReported)
{
    ASSERT_TRUE(QDir(ReportsPath).removeRecursively());
    QFile blocker(AppPath + "Reports");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    QString why;
    EXPECT_FALSE(WriteScratchReport("T", QString(), "SELECT 1", &why));
    EXPECT_TRUE(why.contains("Reports")) << why.toStdString();
}

TEST_F(ReportWriter, AFailedWriteLeavesTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into any folder";
    ASSERT_TRUE(WriteScratchReport("Old", QString(), "SELECT 1"));
    const QByteArray old = readBytes(ScratchReportPath());
    ASSERT_TRUE(QFile::setPermissions(ReportsPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString why;
    EXPECT_FALSE(WriteScratchReport("New", QString(), "SELECT 2", &why));
    QFile::setPermissions(ReportsPath,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(readBytes(ScratchReportPath()), old);
}
