#pragma once
// A complete new database for a test: every table of the shipped definition template, the default
// configuration row and categories, in a program folder of its own.
//
//   TestDatabase tdb;                  // AppPath, DbFolder and DbFile point into a temporary folder
//   ASSERT_TRUE(tdb.isOpen());         // and the program's connection is open on the new file
//   db_Execute("INSERT INTO Unit (IdUnit, Unit) VALUES (?, ?)", {db_NextId(), "1A"});
//
// On destruction the connection is closed, the globals are emptied and the folder is removed.
// Building the schema once per test program and copying it keeps each fixture quick.
//
// Another process (a benchmark's child measuring work on rows its parent wrote) opens the same
// database by the program folder: TestDatabase shared(parentsProgramFolder). That fixture
// leaves the folder to the one that made it.
#include <QString>
#include <QTemporaryDir>
#include <optional>

class TestDatabase {
public:
    TestDatabase();
    explicit TestDatabase(const QString& programFolder);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool isOpen() const;
    // Why the database could not be made or opened; empty when it is open.
    QString error() const { return m_error; }
    QString programFolder() const; // AppPath, ending in "/"
    QString folder() const;        // DbFolder, ending in "/"
    QString file() const;          // DbFile

    // Closes the connection and opens it again on the same file (to test reading back).
    bool reopen();

private:
    std::optional<QTemporaryDir> m_dir; // none when the folder is another fixture's
    QString m_error;
};
