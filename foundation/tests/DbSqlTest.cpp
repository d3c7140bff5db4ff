#include "SqlText.h"
#include "TextCodec.h"
#include "DbTestFixture.h"

#include "Clock.h"
#include <sqlite3.h>

namespace {
class DbSql : public DbTest {};

QString scalar(const QString& sql)
{
    return db_GetResult(sql).toString();
}

// An expression selected alone and the text of its result.
struct ResultCase {
    const char* expression;
    const char* result; // nullptr for NULL
};

// Each expression runs without an error and gives its result.
template <size_t N>
void expectResults(const ResultCase (&cases)[N])
{
    for (const ResultCase& c : cases) {
        const DbValue v = db_GetResult(QString("SELECT %1 AS Result").arg(c.expression));
        EXPECT_TRUE(db_LastError().isEmpty()) << c.expression << ": " << db_LastError().toStdString();
        if (c.result)
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.result)) << c.expression;
        else
            EXPECT_TRUE(v.isNull()) << c.expression;
    }
}
} // namespace

TEST_F(DbSql, ComparesAndOrdersStoredDatesThroughDateValue)
{
    exec({"INSERT INTO Transactions (IdTransaction, DatePosted) VALUES "
          "(1, '12/31/2023'), (2, '1/5/2024'), (3, '02-01-2024'), (4, 'garbage'), (5, ''), (6, "
          "'01/15/2024')"});
    // As text "12/31/2023" would sort after "01/15/2024"; as dates it comes first. The unreadable
    // and empty dates drop out of a comparison instead of failing the statement.
    EXPECT_EQ(column("SELECT IdTransaction FROM Transactions WHERE DateValue(DatePosted) >= ? "
                     "ORDER BY DateValue(DatePosted)",
                     {db_SqlDate(QDate(2024, 1, 1))}),
              QStringList({"2", "6", "3"}));
    EXPECT_EQ(column("SELECT IdTransaction FROM Transactions WHERE DateValue(DatePosted) < " +
                     db_DateLiteral(QDate(2024, 1, 10)) + " ORDER BY DateValue(DatePosted) DESC"),
              QStringList({"2", "1"}));
    EXPECT_EQ(db_CountWhere("Transactions", "DateValue(DatePosted) IS NULL"), 2);
    EXPECT_EQ(db_CountWhere("Transactions", "DatePosted <> ''"), 5);
}

// Stored dates are read from their bytes and the last one's result is kept: two columns of one
// row, a repeated text and a day that is no day must each still give their own result.
TEST_F(DbSql, DateValueOfStoredTextsKeepsEachRowsOwnResult)
{
    exec({"INSERT INTO Transactions (IdTransaction, DatePosted, Description) VALUES "
          "(1, '2/29/2024', '2/29/2023'), (2, '2/29/2024', '12/31/1999'), (3, '02/29/1900', '2/29/2000'), "
          "(4, '1/31/2024 10:00', '2024-1-31'), (5, '12/31/1999', '12/31/1999x')"});
    EXPECT_EQ(column("SELECT IfNull(DateValue(DatePosted), 'Null') || ' ' || IfNull(DateValue(Description), "
                     "'Null') FROM Transactions ORDER BY IdTransaction"),
              QStringList({"2024-02-29 Null", "2024-02-29 1999-12-31", "Null 2000-02-29",
                           "2024-01-31 2024-01-31", "1999-12-31 Null"}));
}

TEST_F(DbSql, UnionOrderedByDateValueIsWrappedForSQLite)
{
    exec({"INSERT INTO Transactions (IdTransaction, DatePosted, Description) VALUES "
          "(1, '03/01/2024', 'rent'), (2, '01/15/2023', 'fee')",
          "INSERT INTO Lease (IdLease, DateActive) VALUES (10, '06/30/2023'), (11, 'not a date')"});
    const QString sql = "SELECT IdTransaction AS Id, DatePosted AS D FROM Transactions "
                        "UNION SELECT IdLease, DateActive FROM Lease ORDER BY DateValue(D)";
    EXPECT_EQ(column(sql), QStringList({"11", "2", "10", "1"}));
    EXPECT_EQ(column(sql + " DESC LIMIT 1"), QStringList({"1"}));
    // A compound select ordered by a plain column is left as it is.
    EXPECT_EQ(column("SELECT IdLease FROM Lease UNION ALL SELECT IdTransaction FROM Transactions ORDER BY 1"),
              QStringList({"1", "2", "10", "11"}));
}

TEST_F(DbSql, TextComparesAndSortsWithoutRegardToCase)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'baker'), (2, 'Adams'), (3, 'CARTER'), (4, "
          "'ADAMS')"});
    EXPECT_EQ(db_CountWhere("Tenant", "LastName = 'adams'"), 2);
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant WHERE LastName = ?", {"BAKER"}), QStringList({"1"}));
    EXPECT_EQ(column("SELECT LastName FROM Tenant ORDER BY LastName, IdTenant"),
              QStringList({"Adams", "ADAMS", "baker", "CARTER"}));
}

TEST_F(DbSql, BooleansCompareWithTrueAndFalse)
{
    exec({"INSERT INTO Unit (IdUnit) VALUES (1)", "INSERT INTO Unit (IdUnit, Hide) VALUES (2, 1)",
          "INSERT INTO Unit (IdUnit, Hide) VALUES (3, -1)"});
    EXPECT_EQ(column("SELECT IdUnit FROM Unit WHERE Hide = False"), QStringList({"1"}));
    EXPECT_EQ(db_CountWhere("Unit", "Hide <> False"), 2);
    auto rs = db_OpenRecordset("SELECT Hide FROM Unit ORDER BY IdUnit");
    QStringList read;
    for (; !rs->IsEOF(); rs->MoveNext())
        read << rs->field("Hide").toString();
    EXPECT_EQ(read, QStringList({"False", "True", "True"})); // the old True of -1 reads as True
    EXPECT_FALSE(db_Execute("INSERT INTO Unit (IdUnit, Hide) VALUES (4, NULL)"));
}

TEST_F(DbSql, RegisteredFunctionsGiveTheOldEnginesResults)
{
    const ResultCase cases[] = {
        {"DateValue('3/4/2024')", "2024-03-04"},
        {"DateValue('03-04-2024')", "2024-03-04"},
        {"DateValue('03/04/2024 10:15:00')", "2024-03-04"},
        {"DateValue('2024-03-04')", "2024-03-04"},
        {"DateValue('')", nullptr},
        {"DateValue('13/01/2024')", nullptr},
        {"DateValue(NULL)", nullptr},
        {"Year('12/31/1999')", "1999"},
        {"Month('12/31/1999')", "12"},
        {"Day('12/31/1999')", "31"},
        {"Month('')", nullptr},
        {"DateSerial(2024, 13, 1)", "2025-01-01"},
        {"DateSerial(2024, 3, 0)", "2024-02-29"},
        {"DateSerial(2024, 0, 15)", "2023-12-15"},
        {"DateAdd('m', 1, '01/31/2024')", "2024-02-29"},
        {"DateAdd('yyyy', 1, '02/29/2024')", "2025-02-28"},
        {"DateAdd('d', -1, '03/01/2024')", "2024-02-29"},
        {"DateAdd('ww', 2, '03/01/2024')", "2024-03-15"},
        {"DateAdd('q', 1, '11/30/2024')", "2025-02-28"},
        {"DateAdd('h', 25, '03/01/2024')", "2024-03-02 01:00:00"},
        {"DateDiff('d', '02/01/2024', '03/01/2024')", "29"},
        {"DateDiff('m', '01/31/2024', '02/01/2024')", "1"},
        {"DateDiff('yyyy', '12/31/2023', '01/01/2024')", "1"},
        {"DateDiff('n', '1/1/2000', '01/02/2000')", "1440"},
        {"DateDiff('ww', '03/02/2024', '03/03/2024')", "1"}, // Saturday to Sunday crosses a week
        {"DateDiff('w', '03/02/2024', '03/08/2024')", "0"},
        {"DateDiff('d', '03/08/2024', '03/01/2024')", "-7"},
        {"IIf(1 > 0, 'yes', 'no')", "yes"},
        {"IIf(NULL, 'yes', 'no')", "no"},
        {"IIf('True', 1, 2)", "1"},
        {"Nz(NULL, 5)", "5"},
        {"Nz(NULL)", ""},
        {"Nz('a', 5)", "a"},
        {"Format('03/04/2024', 'mmmm d, yyyy')", "March 4, 2024"},
        {"Format('2024-03-04', 'mm/dd/yyyy')", "03/04/2024"},
        {"Format('03/04/2024', 'ddd mmm-yy')", "Mon Mar-24"},
        {"Format('03/04/2024 14:05:09', 'hh:nn:ss AM/PM')", "02:05:09 PM"},
        {"Format(1234.5, '#,##0.00')", "1,234.50"},
        {"Format(-1234.5, '#,###.00;(#,###.00);0.00;0.00')", "(1,234.50)"},
        {"Format(0, '#,###.00;(#,###.00);0.00;0.00')", "0.00"},
        {"Format(0.5, '#.0')", ".5"},
        {"Format(2.25, '0.0')", "2.3"},
        {"Format(0.075, 'Percent')", "7.50%"},
        {"Format(1500, 'Currency')", "$1,500.00"},
        {"Format(-3, 'Currency')", "($3.00)"},
        {"Format(1, 'Yes/No')", "Yes"},
        {"Format('abc', '0.00')", "abc"},
        {"Mid('Moravex', 2, 3)", "ora"},
        {"Mid('Moravex', 5)", "vex"},
        {"Len('abc')", "3"},
        {"UCase('abc')", "ABC"},
        {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},
        {"CLng(2.5)", "2"},
        {"CLng(3.5)", "4"},
        {"Val('12.5 ft')", "12.5"},
        {"InStr(1, 'Moravex', 'RAV')", "3"},
    };
    expectResults(cases);
}

// Starts and lengths are whole 64-bit numbers: one past 2^31 (or 2^32) is past the text, never
// wrapped to a small start.
TEST_F(DbSql, MidAndInStrReadStartsAndLengthsAs64Bit)
{
    const ResultCase cases[] = {
        {"Mid('abc', 2147483648)", ""},
        {"Mid('abc', 4294967298)", ""},
        {"Mid('abc', 2147483648, 2)", ""},
        {"Mid('abc', 2, 4294967297)", "bc"},
        {"Mid('abc', 2, 2147483648)", "bc"},
        {"Mid('abc', 9223372036854775807)", ""},
        {"Mid('abc', -4294967295)", "abc"},
        {"Mid('abc', 3, 1)", "c"},
        {"InStr(4294967298, 'abc', 'b')", "0"},
        {"InStr(2147483648, 'abc', 'b')", "0"},
        {"InStr(-4294967295, 'abc', 'b')", "2"},
        {"InStr(2, 'abcb', 'b')", "2"},
        {"InStr(3, 'abcb', 'b')", "4"},
    };
    expectResults(cases);
}

// Numbers past every date or past what a whole number holds give NULL, never a wrapped value or
// undefined arithmetic.
TEST_F(DbSql, ExtremeNumbersGiveNull)
{
    const char* const expressions[] = {
        "DateValue(1e300)", "DateValue(-1e300)", "Year(9e18)", "Month(1e20)", "Day(-1e30)",
        "Format(1e300, '#,###.00')", "DateSerial(1e12, 1, 1)",
        "DateSerial(2024, 1e12, 1)", "DateSerial(2024, 1, 9e18)", "DateAdd('d', 1e300, '01/01/2024')",
        "DateAdd('yyyy', 9e18, '01/01/2024')", "DateAdd('s', -9e18, '01/01/2024')", "Int(1e300)",
        "Fix(-1e300)", "CLng(9.3e18)", "CCur(1e300)", "Int(9e999)",
    };
    for (const char* expression : expressions) {
        const DbValue v = db_GetResult(QString("SELECT %1 AS Result").arg(expression));
        EXPECT_TRUE(db_LastError().isEmpty()) << expression << ": " << db_LastError().toStdString();
        EXPECT_TRUE(v.isNull()) << expression << " gave " << v.toString().toStdString();
    }
    EXPECT_EQ(db_GetResult("SELECT DateAdd('m', 1, '01/31/2024') AS Result").toString(), "2024-02-29");
    EXPECT_EQ(db_GetResult("SELECT Year(45000) AS Result").toInt(), 2023);
}

// Infinite inputs (1e999 reads as infinity, a text past a double's range as well), NaN, and
// results past the year 9999 give NULL as their siblings do; the edges of the range still read.
TEST_F(DbSql, InfiniteAndOutOfRangeInputsGiveNull)
{
    const char* const expressions[] = {
        "CDbl(1e999)", "CDbl(-1e999)", "CDbl('1e999')", "Val('1e999')", "Val(' -2e400 apples')",
        "Nz(1e999, 0)", "Nz(-1e999)", "Format(1e308, 'mm/dd/yyyy')", "Format(1e999, 'mm/dd/yyyy')",
        "Format(-1e999)", "DateAdd('yyyy', 1e7, '01/01/2020')", "DateAdd('d', 1, '12/31/9999')",
        "DateAdd('m', -1, '01/15/0100')", "DateSerial(1e6, 1e7, 1e8)", "DateSerial(10000, 1, 1)",
        "Year(2958465.9999999)", "Month(1e999)", "DateValue(-1e999)", "Int('-1e400')", "Fix('1e400')",
        "CLng('1e999')", "CCur('-1e999')", "Int(1e999)", "Mid('abc', 1e999)", "Mid('abc', 1, -1e999)",
        "InStr(1e999, 'abc', 'b')", "Int(0.0/0)", "CDbl(1e999 - 1e999)",
    };
    for (const char* expression : expressions) {
        const DbValue v = db_GetResult(QString("SELECT %1 AS Result").arg(expression));
        EXPECT_TRUE(db_LastError().isEmpty()) << expression << ": " << db_LastError().toStdString();
        EXPECT_TRUE(v.isNull()) << expression << " gave " << v.toString().toStdString();
    }
    const struct {
        const char* expression;
        const char* result;
    } kept[] = {
        {"Year(2958465.99998)", "9999"},
        {"DateSerial(9999, 12, 31)", "9999-12-31"}, {"DateAdd('yyyy', -1920, '01/01/2020')", "0100-01-01"},
        {"Val('1e-400')", "0"},                     {"CDbl('2.5e3')", "2500"},
        {"Int('-1.5')", "-2"},                      {"Nz(NULL, 7)", "7"},
        {"Format('soon', 'mm/dd/yyyy')", "soon"},  {"Val('12 apples')", "12"},
    };
    for (const auto& k : kept) {
        const DbValue v = db_GetResult(QString("SELECT %1 AS Result").arg(k.expression));
        EXPECT_EQ(v.toString(), QString::fromUtf8(k.result)) << k.expression;
    }
}

TEST_F(DbSql, TodayAndNowComeFromTheSuiteClock)
{
    Clock::setNow(QDateTime(QDate(2024, 7, 4), QTime(9, 30, 0)));
    EXPECT_EQ(scalar("SELECT Date()"), "2024-07-04");
    EXPECT_EQ(scalar("SELECT Now()"), "2024-07-04 09:30:00");
    EXPECT_EQ(scalar("SELECT DateDiff('d', '07/01/2024', Date())"), "3");
    Clock::reset();
}

TEST_F(DbSql, UserSqlRewritesOnlyDateLiteralsAndDeleteStar)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT * FROM T WHERE DateValue(D) >= #1/5/2024#",
         "SELECT * FROM T WHERE DateValue(D) >= '2024-01-05'"},
        {"SELECT * FROM T WHERE D = #12-31-2023# OR E = #2024-02-29#",
         "SELECT * FROM T WHERE D = '2023-12-31' OR E = '2024-02-29'"},
        {"DELETE * FROM Alerts WHERE x = 1", "DELETE FROM Alerts WHERE x = 1"},
        {"delete   *   from Alerts", "delete from Alerts"},
        {"DELETE Alerts.* FROM Alerts", "DELETE FROM Alerts"},
        {"SELECT '#1/5/2024#', 'DELETE * FROM T' FROM T", "SELECT '#1/5/2024#', 'DELETE * FROM T' FROM T"},
        {"SELECT [#1/5/2024#] FROM T", "SELECT [#1/5/2024#] FROM T"},
        {"SELECT # FROM T WHERE n = #13/45/2024#", "SELECT # FROM T WHERE n = #13/45/2024#"},
        {"SELECT Count(*) FROM T", "SELECT Count(*) FROM T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db_RewriteUserSql(c.in), QString(c.out)) << c.in;

    exec(
        {"INSERT INTO Transactions (IdTransaction, DatePosted) VALUES (1, '01/05/2024'), (2, '01/06/2024')"});
    EXPECT_TRUE(
        db_Execute(db_RewriteUserSql("DELETE * FROM Transactions WHERE DateValue(DatePosted) = #1/5/2024#")));
    EXPECT_EQ(db_RowsAffected(), 1);
    EXPECT_EQ(column("SELECT IdTransaction FROM Transactions"), QStringList({"2"}));
}

TEST_F(DbSql, AddWhereConditionStartsThenExtendsTheFilter)
{
    QString sql = "SELECT * FROM Lease";
    AddWhereCondition(sql, "Hide = False");
    EXPECT_EQ(sql, "SELECT * FROM Lease WHERE (Hide = False)");
    AddWhereCondition(sql, "IdUnit = 5");
    EXPECT_EQ(sql, "SELECT * FROM Lease WHERE (Hide = False) AND (IdUnit = 5)");

    // Only a WHERE of the statement's own counts: not one inside a name, a literal or a sub-select.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT * FROM Somewhere ", "SELECT * FROM Somewhere WHERE (x = 1)"},
        {"SELECT 'where' AS w FROM T", "SELECT 'where' AS w FROM T WHERE (x = 1)"},
        {"SELECT * FROM (SELECT * FROM T WHERE y = 2) AS s",
         "SELECT * FROM (SELECT * FROM T WHERE y = 2) AS s WHERE (x = 1)"},
        {"select * from T where y = 2", "select * from T where y = 2 AND (x = 1)"},
    };
    for (const auto& c : cases) {
        QString s = c.in;
        AddWhereCondition(s, "x = 1");
        EXPECT_EQ(s, QString(c.out));
    }
}

TEST_F(DbSql, OneStatementAtATime)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames')"});
    EXPECT_FALSE(db_Execute("UPDATE Tenant SET LastName = 'x'; DELETE FROM Tenant"));
    EXPECT_FALSE(db_LastError().isEmpty());
    EXPECT_EQ(column("SELECT LastName FROM Tenant"), QStringList({"Ames"}));
    EXPECT_TRUE(db_Execute("UPDATE Tenant SET LastName = 'Bell'; -- done\n"));
    // A value cannot break out of its quotes: it is bound, not pasted.
    EXPECT_TRUE(
        db_Execute("UPDATE Tenant SET LastName = ? WHERE IdTenant = ?", {"x'; DELETE FROM Tenant; --", 1}));
    EXPECT_EQ(db_RecordCount("Tenant"), 1);
    EXPECT_FALSE(db_Execute("UPDATE Tenant SET LastName = ?", {}));
    EXPECT_TRUE(db_LastError().contains("1 values")) << db_LastError().toStdString();
}

TEST_F(DbSql, AFailedMultiRowCommandChangesNothing)
{
    exec({"INSERT INTO Account (IdAccount, ShowAs) VALUES (1, 'a'), (2, 'b'), (3, 'c')"});
    // The second row would collide with the unique index: the rows already changed go back too.
    EXPECT_FALSE(db_Execute("UPDATE Account SET IdAccount = IdAccount + 1"));
    EXPECT_TRUE(db_LastError().contains("UNIQUE")) << db_LastError().toStdString();
    EXPECT_EQ(column("SELECT IdAccount FROM Account ORDER BY IdAccount"), QStringList({"1", "2", "3"}));

    // A command of several statements inside a transaction goes back whole when one fails.
    {
        Transaction tx;
        ASSERT_TRUE(db_Execute("DELETE FROM Account WHERE IdAccount = 1"));
        ASSERT_TRUE(db_Execute("INSERT INTO Account (IdAccount, ShowAs) VALUES (4, 'd')"));
        EXPECT_FALSE(db_Execute("INSERT INTO Account (IdAccount, ShowAs) VALUES (2, 'dup')"));
    }
    EXPECT_EQ(column("SELECT IdAccount FROM Account ORDER BY IdAccount"), QStringList({"1", "2", "3"}));
}

TEST_F(DbSql, CountsAndResults)
{
    exec({"INSERT INTO Tenant (IdTenant, Kids) VALUES (1, 2), (2, 3), (3, NULL)"});
    EXPECT_EQ(db_RecordCount("Tenant"), 3);
    EXPECT_EQ(db_RecordCount("NoSuchTable"), 0);
    EXPECT_EQ(db_CountWhere("Tenant", ""), 3);
    EXPECT_EQ(db_CountWhere("Tenant", "Kids > ?", {2}), 1);
    EXPECT_EQ(db_CountWhere("Tenant", "NoSuchField = 1"), 0);
    EXPECT_EQ(db_GetResult("SELECT Sum(Kids) AS [Result] FROM Tenant").toInt(), 5);
    EXPECT_EQ(db_GetResult("SELECT 7 AS Other, 9 AS Result").toInt(), 9);
    EXPECT_TRUE(db_GetResult("SELECT Kids AS Result FROM Tenant WHERE IdTenant = 99").isNull());
    EXPECT_TRUE(db_GetResult("SELECT Nope FROM Tenant").isNull());
    EXPECT_TRUE(db_LastError().contains("Nope"));
    EXPECT_TRUE(db_TableExists("lease"));
    EXPECT_TRUE(db_TableExists("TRANSACTIONS"));
    EXPECT_FALSE(db_TableExists("Leases"));
    EXPECT_FALSE(db_TableExists(""));
}

TEST_F(DbSql, QuotingHelpers)
{
    EXPECT_EQ(db_Quote("O'Brien"), "'O''Brien'");
    EXPECT_EQ(db_Quote(""), "''");
    EXPECT_EQ(db_QuoteName("Limit"), "\"Limit\"");
    EXPECT_EQ(db_QuoteName("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(db_DateText(QDate(2024, 3, 4)), "03/04/2024");
    EXPECT_EQ(db_DateText(QDate(987, 12, 31)), "12/31/0987");
    EXPECT_EQ(db_DateText(QDate()), "");
    EXPECT_EQ(db_SqlDate(QDate(2024, 3, 4)), "2024-03-04");
    EXPECT_EQ(db_DateLiteral(QDate(2024, 3, 4)), "'2024-03-04'");
    EXPECT_EQ(db_DateLiteral(QDate()), "NULL");
    EXPECT_EQ(db_ParseDate("2/29/2023"), QDate());
    EXPECT_EQ(db_ParseDate("1/2/99"), QDate(1999, 1, 2));
    EXPECT_EQ(db_ParseDate("1/2/05"), QDate(2005, 1, 2));
    EXPECT_EQ(db_ParseDate("03/04/2024 3:05 PM"), QDate(2024, 3, 4));
    EXPECT_EQ(db_ParseDate("03/04-2024"), QDate());
    // The stored form itself, read without the patterns.
    EXPECT_EQ(db_ParseDate("02/29/2024"), QDate(2024, 2, 29));
    EXPECT_EQ(db_ParseDate("12/31/0999"), QDate(999, 12, 31));
    EXPECT_EQ(db_ParseDate("02/29/2023"), QDate());
    EXPECT_EQ(db_ParseDate("13/01/2024"), QDate());
    EXPECT_EQ(db_ParseDate("00/10/2024"), QDate());
    EXPECT_EQ(db_ParseDate("0a/10/2024"), QDate());
}

// A query printed through a report definition is joined onto one line, where a "--" comment would
// take everything after it: comments go, literals and quoted names keep what they hold.
TEST(SqlComments, StrippedOutsideLiteralsAndNames)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT a -- the name\nFROM t", "SELECT a  \nFROM t"},
        {"SELECT a /* note */ FROM t", "SELECT a   FROM t"},
        {"SELECT '--not' AS x, 'it''s /* x */' FROM t", "SELECT '--not' AS x, 'it''s /* x */' FROM t"},
        {"SELECT \"a--b\", [c/*d*/] FROM t -- end", "SELECT \"a--b\", [c/*d*/] FROM t  "},
        {"SELECT 1 /* never closed", "SELECT 1  "},
        {"SELECT 'open", "SELECT 'open"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlText::stripComments(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

// Comments are stripped as SQLite reads them: backticks, brackets and both quotes hold "--" and
// "/*" as text, and a "--" comment runs on past a carriage return to the next line feed. Each
// statement and its stripped text give the same columns and values.
TEST(SqlComments, StrippedAsSqliteReadsThem)
{
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT 1 AS `a--b`, 2 AS `c/*d*/`", "SELECT 1 AS `a--b`, 2 AS `c/*d*/`"},
        {"SELECT 1 AS `a``--b` -- x", "SELECT 1 AS `a``--b`  "},
        {"SELECT 1 AS [a--b], '--' AS \"\"\"--\"", "SELECT 1 AS [a--b], '--' AS \"\"\"--\""},
        {"SELECT 1 AS a -- note\r, 2 AS b", "SELECT 1 AS a  "},
        {"SELECT 1 AS a -- note\r\n, 2 AS b", "SELECT 1 AS a  \n, 2 AS b"},
        {"SELECT 1 AS a /* one\r\ntwo */, 2 AS b --", "SELECT 1 AS a  , 2 AS b  "},
        {"SELECT 1 AS a --", "SELECT 1 AS a  "},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Column names and values of the first row, "name=value" joined.
    const auto shape = [db](const QString& sql) {
        sqlite3_stmt* stmt = nullptr;
        QStringList out;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return QStringList{QString::fromUtf8(sqlite3_errmsg(db))};
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                out << QString::fromUtf8(sqlite3_column_name(stmt, c)) + "=" +
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        }
        sqlite3_finalize(stmt);
        return out;
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        const QString stripped = SqlText::stripComments(sql);
        EXPECT_EQ(stripped, QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(shape(stripped), shape(sql)) << c.sql;
        EXPECT_EQ(shape(QString(stripped).replace('\n', ' ')), shape(sql)) << "joined onto one line: " << c.sql;
    }
    sqlite3_close(db);
}

// A byte-order mark at the start of a stored text is part of the text: reading must not drop it,
// or every save of the read value would change the row. Only a file's own mark is removed.
TEST_F(DbSql, AByteOrderMarkAtTheStartOfATextIsKept)
{
    const QString text = QString(QChar(0xFEFF)) + "abc";
    ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit, Unit) VALUES (77, ?)", {text}));
    auto rs = db_OpenRecordset("SELECT Unit, Len(Unit) AS L FROM Unit WHERE IdUnit = 77");
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->field("Unit").toString(), text);
    EXPECT_EQ(rs->field("L").toInt(), 4);
    EXPECT_EQ(DecodeUtf8OrWindows1252("\xEF\xBB\xBF\xEF\xBB\xBF" "abc"), text) << "the file's mark alone goes";
    EXPECT_EQ(DecodeUtf8OrWindows1252("abc\n\xEF\xBB\xBF" "def"), "abc\n" + text.left(1) + "def");
}
