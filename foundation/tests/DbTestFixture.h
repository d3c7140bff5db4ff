#pragma once
// A small database made with plain CREATE TABLE statements in the declared types of the real
// schema, opened as the program's connection for the length of one test.
#include "Database.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline const QStringList& DbTestSchema()
{
    static const QStringList schema = {
        "CREATE TABLE Configuration (NextId INTEGER, DefaultCar VARCHAR(50) COLLATE NOCASE, "
        "CompanyName VARCHAR(50) COLLATE NOCASE)",
        "INSERT INTO Configuration (NextId) VALUES (NULL)",
        "CREATE TABLE Tenant (IdTenant INTEGER, LastName VARCHAR(20) COLLATE NOCASE, "
        "FirstName VARCHAR(20) COLLATE NOCASE, Kids INTEGER, FICO DOUBLE, DOB DATETIME, "
        "Hide BOOLEAN NOT NULL DEFAULT 0, Notes LONGTEXT COLLATE NOCASE, Status VARCHAR(20) COLLATE NOCASE)",
        "CREATE TABLE Building (IdBuilding INTEGER, Address VARCHAR(50) COLLATE NOCASE, "
        "Notes LONGTEXT COLLATE NOCASE, Hide BOOLEAN NOT NULL DEFAULT 0)",
        "CREATE TABLE Unit (IdUnit INTEGER, IdBuilding INTEGER, Unit VARCHAR(20) COLLATE NOCASE, Rent "
        "CURRENCY, "
        "Notes LONGTEXT COLLATE NOCASE, Hide BOOLEAN NOT NULL DEFAULT 0)",
        "CREATE TABLE Lease (IdLease INTEGER, IdUnit INTEGER, IdTenant INTEGER, Rent CURRENCY, "
        "DateActive VARCHAR(10) COLLATE NOCASE, Hide BOOLEAN NOT NULL DEFAULT 0)",
        "CREATE TABLE Transactions (IdTransaction INTEGER, Class INTEGER, Flags INTEGER, IdLease INTEGER, "
        "IdMortgage INTEGER, DatePosted VARCHAR(10) COLLATE NOCASE, Amount CURRENCY, "
        "Description VARCHAR(50) COLLATE NOCASE)",
        "CREATE TABLE Mortgage (IdMortgage INTEGER, IdBuilding INTEGER, Description VARCHAR(50) COLLATE "
        "NOCASE)",
        "CREATE TABLE Account (IdAccount INTEGER, ShowAs VARCHAR(50) COLLATE NOCASE, \"Limit\" CURRENCY, "
        "Hide BOOLEAN NOT NULL DEFAULT 0)",
        "CREATE UNIQUE INDEX Account_IdAccount ON Account (IdAccount)",
    };
    return schema;
}

// Makes the database file at path; false with the error text printed when a statement fails.
inline bool DbMakeTestDatabase(const QString& path, const QStringList& statements = DbTestSchema())
{
    Connection c;
    if (!c.open(path, Connection::Create | Connection::NoInUseLock)) {
        ADD_FAILURE() << c.lastError().toStdString();
        return false;
    }
    for (const QString& sql : statements) {
        if (!c.execute(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << c.lastError().toStdString();
            return false;
        }
    }
    return c.close();
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override { openWith(DbTestSchema()); }
    void TearDown() override { db_Close(); }

    // Makes the database file in the temporary folder from the statements and opens it.
    void openWith(const QStringList& statements)
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = QDir(m_dir.path()).filePath("Moravex.mdb");
        ASSERT_TRUE(DbMakeTestDatabase(m_path, statements));
        QString path = m_path;
        ASSERT_TRUE(db_Open(path)) << db_LastError().toStdString();
    }

    // Runs statements that must succeed.
    void exec(std::initializer_list<const char*> statements)
    {
        for (const char* sql : statements)
            ASSERT_TRUE(db_Execute(sql)) << sql << ": " << db_LastError().toStdString();
    }
    // The first column of every row, as text.
    static QStringList column(const QString& sql, const DbParams& params = {})
    {
        QStringList out;
        auto rs = db_OpenRecordset(sql, params);
        EXPECT_TRUE(rs) << sql.toStdString() << ": " << db_LastError().toStdString();
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out << rs->field(0).toString();
        return out;
    }

    QTemporaryDir m_dir;
    QString m_path;
};
