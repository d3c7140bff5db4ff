#pragma once
// A temporary program folder with an empty Reports folder, the clock fixed at 03/15/2024 and the
// catalogue emptied afterwards, for tests that read and write definition files.
#include "Clock.h"
#include "Globals.h"
#include "ReportCatalog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ReportsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetAppPathForTests(m_dir.path());
        ASSERT_TRUE(QDir().mkpath(ReportsPath));
        Clock::setToday(QDate(2024, 3, 15));
    }

    void TearDown() override
    {
        SetAppPathForTests(QString());
        Clock::reset();
        ReportCatalog.clear();
        ReportCount = 0;
    }

    static void writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(ReportsPath + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The lines as UTF-8, each ended by CR LF.
    static void writeLines(const QString& name, const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + "\r\n";
        writeBytes(name, bytes);
    }

    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};
