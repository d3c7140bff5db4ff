#pragma once
// A program folder of its own for each test, with the maintenance log open in it.
#include "Globals.h"
#include "MaintenanceLog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{ ";
    for (const QString& s : list)
        *os << '"' << s.toStdString() << "\" ";
    *os << "}";
}

class MaintenanceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppPathForTests(dir.path());
        ASSERT_TRUE(OpenMaintenanceLog());
    }
    void TearDown() override
    {
        CloseMaintenanceLog();
        SetAppPathForTests(QString());
    }

    // Writes a file into the program folder; lines end CR LF as the suite's files do.
    void writeFile(const QString& name, const QStringList& lines) const
    {
        QFile file(AppPath + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            file.write(line.toUtf8() + "\r\n");
    }

    // The shipped definition template in the program folder, where creation and upgrade read it.
    void useShippedTemplate() const
    {
        QFile::remove(AppPath + "Moravex.ddf");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORAVEX_DDF_SOURCE), AppPath + "Moravex.ddf"));
    }

    // The log's lines so far (the log stays open).
    QStringList logLines() const
    {
        QFile file(AppPath + "Cordexin.log");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QStringList lines = QString::fromUtf8(bytes).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir dir;
};
