#pragma once
// A small database for the screen toolkit's tests: a table with a field of every kind, a unit list
// and the record counter, opened as the program's connection for the length of one test.
#include "../DbTestFixture.h"
#include "../QtPrinters.h"

inline const QStringList& WidgetTestSchema()
{
    static const QStringList schema = {
        "CREATE TABLE Configuration (NextId INTEGER)",
        "INSERT INTO Configuration (NextId) VALUES (1000)",
        "CREATE TABLE Item (IdItem INTEGER, Name VARCHAR(20) COLLATE NOCASE, Term INTEGER, Period DOUBLE, "
        "Cost CURRENCY, Rate DOUBLE, PurchaseDate DATETIME, IdUnit INTEGER, DeprMethod VARCHAR(20) COLLATE "
        "NOCASE, "
        "Phone BOOLEAN NOT NULL DEFAULT 0, Kind INTEGER, Notes LONGTEXT COLLATE NOCASE)",
        "CREATE TABLE Unit (IdUnit INTEGER, Unit VARCHAR(20) COLLATE NOCASE, Notes LONGTEXT COLLATE NOCASE)",
    };
    return schema;
}

class WidgetDbTest : public DbTest {
protected:
    void SetUp() override { openWith(WidgetTestSchema()); }

    static void exec(const QString& sql, const DbParams& params = {})
    {
        ASSERT_TRUE(db_Execute(sql, params)) << sql.toStdString() << ": " << db_LastError().toStdString();
    }
    static DbValue value(const QString& sql, const DbParams& params = {})
    {
        return db_GetResult(sql, params);
    }
};
