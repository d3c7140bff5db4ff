#pragma once
// The definitions the suite ships, copied into the test's Reports folder and found in the
// catalogue by their file names.
#include "Globals.h"
#include "ReportCatalog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// Copies every shipped definition into the Reports folder and loads the catalogue from it.
inline void InstallShippedReports()
{
    const QDir shipped(QStringLiteral(SHIPPED_REPORTS_DIR));
    for (const QString& name : shipped.entryList({"*.rpt", "*.rcpt"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), ReportsPath + name)) << name.toStdString();
    LoadReportCatalog();
}

// The catalogue number of the entry read from the file; 0 when there is none.
inline int ShippedReportIndex(const QString& fileName)
{
    for (int i = 1; i <= ReportCount; ++i) {
        if (ReportCatalogAt(i)->FileName == fileName)
            return i;
    }
    return 0;
}
