#include "DbTestFixture.h"
#include "ScopedHook.h"

#include <QFile>

namespace {
class DbRecordset : public DbTest {};

QStringList fieldNames(const Recordset& rs)
{
    QStringList names;
    for (const FieldInfo& f : rs.fields())
        names << f.name;
    return names;
}
} // namespace

TEST_F(DbRecordset, OpensOnFirstRowAndCountsRows)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames'), (2, 'Baker'), (3, 'Cole')"});
    Recordset rs;
    EXPECT_EQ(db_OpenRecordset(rs, "SELECT * FROM Tenant ORDER BY IdTenant"), 3);
    EXPECT_EQ(rs.field("lastname").toString(), "Ames");
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.field("LASTNAME").toString(), "Cole");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    rs.MovePrevious();
    rs.MovePrevious();
    EXPECT_EQ(rs.field("LastName").toString(), "Baker");
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.IsBOF());

    // Opening again on the same object replaces the first result.
    EXPECT_EQ(db_OpenRecordset(rs, "SELECT * FROM Tenant WHERE IdTenant = ?", {2}), 1);
    EXPECT_EQ(rs.field("LastName").toString(), "Baker");
    EXPECT_EQ(db_OpenRecordset(rs, "SELECT * FROM Tenant WHERE IdTenant = 99"), 0);
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.IsEOF() && rs.IsBOF());
    EXPECT_EQ(db_OpenRecordset(rs, "SELECT * FROM Tenants"), -1);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(db_LastError().contains("no such table")) << db_LastError().toStdString();
}

TEST_F(DbRecordset, CountsAboveTheOld16BitLimit)
{
    Transaction tx;
    for (int i = 0; i < 33000; ++i)
        ASSERT_TRUE(db_Execute("INSERT INTO Transactions (IdTransaction) VALUES (?)", {i}));
    ASSERT_TRUE(tx.commit());
    Recordset rs;
    EXPECT_EQ(db_OpenRecordset(rs, "SELECT IdTransaction FROM Transactions"), 33000);
    EXPECT_EQ(db_RecordCount("Transactions"), 33000);
}

TEST_F(DbRecordset, ReportsFieldKindsByTheirCodes)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName, FICO, DOB, Notes) VALUES (1, 'Ames', 700.5, '03/04/1970', "
          "'n')",
          "INSERT INTO Unit (IdUnit, Rent) VALUES (1, 950.25)"});
    auto rs = db_OpenRecordset("SELECT Tenant.*, Rent, LastName || ', Jr.' AS Named FROM Tenant, Unit");
    ASSERT_TRUE(rs);
    const struct {
        const char* name;
        int type;
        int size;
    } cases[] = {{"IdTenant", 3, 0}, {"FICO", 5, 0},        {"Rent", 6, 0},   {"DOB", 7, 0},
                 {"Hide", 11, 0},    {"LastName", 202, 20}, {"Notes", 203, 0}, {"Named", 202, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(rs->field(c.name).type(), c.type) << c.name;
        EXPECT_EQ(rs->field(c.name).definedSize(), c.size) << c.name;
    }
    EXPECT_EQ(rs->field("Rent").toCurrency(), Currency::fromRaw(9502500));
    EXPECT_EQ(rs->field("DOB").toDate(), QDate(1970, 3, 4));
    EXPECT_EQ(rs->field("Hide").toString(), "False");
    // A name it lacks reads as Null and is told to the missing-field handler.
    QStringList missed;
    {
        ScopedHook told(SetMissingFieldHandler, [&](const QString& field, const QString&) { missed << field; });
        EXPECT_FALSE(rs->hasField("Missing"));
        EXPECT_FALSE(rs->field("Missing").isValid());
        EXPECT_TRUE(rs->field("Missing").isNull());
    }
    EXPECT_EQ(missed, QStringList({"Missing", "Missing"}));
}

TEST_F(DbRecordset, ExpressionColumnsTakeTheirKindFromTheirValues)
{
    exec({"INSERT INTO Lease (IdLease, DateActive, Rent) VALUES (1, '02/01/2024', 800), (2, '', 900)"});
    auto rs =
        db_OpenRecordset("SELECT Count(*) AS N, Sum(Rent) / 3.0 AS Third, DateValue(Max(DateActive)) AS D, "
                         "'x' || IdLease AS T, NULL AS Nil FROM Lease");
    ASSERT_TRUE(rs) << db_LastError().toStdString();
    EXPECT_EQ(rs->field("N").type(), 3);
    EXPECT_EQ(rs->field("Third").type(), 5);
    EXPECT_EQ(rs->field("T").type(), 202);
    EXPECT_EQ(rs->field("Nil").type(), 0);
    EXPECT_EQ(rs->field("D").type(), 7);
    EXPECT_EQ(rs->field("D").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(rs->field("D").toString(), "02/01/2024");
    EXPECT_FALSE(rs->IsUpdatable());
}

TEST_F(DbRecordset, JoinNamesSharedColumnsByTable)
{
    exec({"INSERT INTO Building (IdBuilding, Address, Notes) VALUES (7, '1 Elm St', 'old roof')",
          "INSERT INTO Unit (IdUnit, IdBuilding, Unit, Notes) VALUES (8, 7, 'A', 'new carpet')"});
    auto rs =
        db_OpenRecordset("SELECT * FROM Unit INNER JOIN Building ON Unit.IdBuilding = Building.IdBuilding");
    ASSERT_TRUE(rs);
    EXPECT_EQ(fieldNames(*rs),
              QStringList({"IdUnit", "Unit.IdBuilding", "Unit", "Rent", "Unit.Notes", "Unit.Hide",
                           "Building.IdBuilding", "Address", "Building.Notes", "Building.Hide"}));
    EXPECT_EQ(rs->field("Unit.Notes").toString(), "new carpet");
    EXPECT_EQ(rs->field("building.notes").toString(), "old roof");
    EXPECT_FALSE(rs->hasField("Notes")) << "a shared name is only found with its table";
    // A join is read-only.
    EXPECT_FALSE(rs->IsUpdatable());
    EXPECT_FALSE(rs->setField("Address", "2 Oak St"));
    EXPECT_FALSE(rs->AddNew());
    EXPECT_FALSE(rs->Delete());
}

TEST_F(DbRecordset, AddNewInsertsOnlyTheFieldsSetSoDefaultsApply)
{
    auto rs = db_OpenForAppend("Tenant");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    ASSERT_TRUE(rs->AddNew());
    EXPECT_FALSE(rs->IsEOF());
    ASSERT_TRUE(rs->setField("IdTenant", 5));
    ASSERT_TRUE(rs->setField("LastName", "Diaz"));
    EXPECT_EQ(rs->field("LastName").toString(), "Diaz"); // the new value shows before Update
    ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_TRUE(rs->field("Hide").value() == DbValue(false)); // the table's default came back
    EXPECT_TRUE(rs->field("Kids").isNull());
    EXPECT_EQ(column("SELECT LastName FROM Tenant WHERE Hide = False"), QStringList({"Diaz"}));
    EXPECT_EQ(db_CountWhere("Tenant", "Hide = True"), 0);
}

TEST_F(DbRecordset, AppendOpenLoadsNoRows)
{
    exec({"INSERT INTO Tenant (IdTenant) VALUES (1), (2)"});
    auto rs = db_OpenForAppend("Tenant");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(rs->hasField("LastName"));
}

// A statement read again keeps what it learnt of its columns only while the table stays as it
// was: a column added, renamed or given another type, here or in another database, is seen.
TEST_F(DbRecordset, AStatementReadAgainSeesItsTableChanged)
{
    exec({"INSERT INTO Building (IdBuilding, Address) VALUES (1, '12 Elm')"});
    const QString sql = "SELECT * FROM Building WHERE IdBuilding = ?";
    for (int round = 0; round < 2; ++round) {
        auto rs = db_OpenRecordset(sql, {1});
        ASSERT_TRUE(rs);
        EXPECT_EQ(fieldNames(*rs), QStringList({"IdBuilding", "Address", "Notes", "Hide"}));
    }
    exec({"ALTER TABLE Building ADD COLUMN Zip VARCHAR(10) COLLATE NOCASE"});
    auto rs = db_OpenRecordset(sql, {1});
    ASSERT_TRUE(rs);
    EXPECT_EQ(fieldNames(*rs), QStringList({"IdBuilding", "Address", "Notes", "Hide", "Zip"}));
    EXPECT_EQ(rs->field("Zip").definedSize(), 10);
    ASSERT_TRUE(rs->setField("Zip", "02139") && rs->Update()) << rs->lastError().toStdString();
    exec({"ALTER TABLE Building RENAME COLUMN Address TO Street"});
    rs = db_OpenRecordset(sql, {1});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("Street").toString(), "12 Elm");
    EXPECT_FALSE(rs->hasField("Address"));
    EXPECT_EQ(rs->field("Zip").toString(), "02139");

    db_Close();
    ASSERT_TRUE(QFile::remove(m_path));
    openWith({"CREATE TABLE Configuration (NextId INTEGER)",
              "CREATE TABLE Building (IdBuilding INTEGER, Address DATETIME, Hide INTEGER)",
              "INSERT INTO Building VALUES (1, '2024-03-01', 5)"});
    rs = db_OpenRecordset(sql, {1});
    ASSERT_TRUE(rs);
    EXPECT_EQ(fieldNames(*rs), QStringList({"IdBuilding", "Address", "Hide"}));
    EXPECT_EQ(rs->field("Address").kind(), FieldKind::Date);
    EXPECT_EQ(rs->field("Address").toString(), "03/01/2024");
    EXPECT_EQ(rs->field("Hide").kind(), FieldKind::Integer);
    EXPECT_EQ(rs->field("Hide").toInt(), 5);

    // A column of no declared kind takes it from the rows of each reading.
    const QString expression = "SELECT ? AS V";
    EXPECT_EQ(db_OpenRecordset(expression, {"x"})->field("V").kind(), FieldKind::Text);
    EXPECT_EQ(db_OpenRecordset(expression, {5})->field("V").kind(), FieldKind::Integer);
    EXPECT_EQ(db_OpenRecordset(expression, {"2024-03-01"})->field("V").toString(), "03/01/2024");
}

// Recordsets of one statement share the statement that saves a row only for the same fields.
TEST_F(DbRecordset, RowsOfOneStatementSaveOnlyTheirOwnChanges)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (1, 'Ames', 'Al'), (2, 'Baker', 'Bo')"});
    const QString sql = "SELECT * FROM Tenant WHERE IdTenant = ?";
    const auto save = [&](int id, const QList<std::pair<const char*, const char*>>& changes) {
        auto rs = db_OpenRecordset(sql, {id});
        ASSERT_TRUE(rs);
        for (const auto& [name, value] : changes)
            ASSERT_TRUE(rs->setField(name, value));
        ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    };
    save(1, {{"LastName", "Cole"}, {"FirstName", "Cy"}});
    save(2, {{"FirstName", "Di"}});
    EXPECT_EQ(column("SELECT LastName || ' ' || FirstName FROM Tenant ORDER BY IdTenant"),
              QStringList({"Cole Cy", "Baker Di"}));
    save(2, {{"LastName", "Eve"}, {"FirstName", "Fay"}});
    save(1, {{"LastName", "Gil"}});
    EXPECT_EQ(column("SELECT LastName || ' ' || FirstName FROM Tenant ORDER BY IdTenant"),
              QStringList({"Gil Cy", "Eve Fay"}));
}

TEST_F(DbRecordset, AddedRowsNotKeptAreWrittenAndTheLastStaysCurrent)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames'), (2, 'Baker')"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant ORDER BY IdTenant");
    ASSERT_TRUE(rs);
    rs->SetKeepAddedRows(false);
    for (const char* name : {"Cole", "Dunn", "Eyre"}) {
        ASSERT_TRUE(rs->AddNew());
        ASSERT_TRUE(rs->setField("LastName", name));
        ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
        EXPECT_EQ(rs->field("LastName").toString(), name);
    }
    EXPECT_EQ(rs->RecordCount(), 3); // the two read and the last added
    ASSERT_TRUE(rs->setField("FirstName", "Ida") && rs->Update()) << rs->lastError().toStdString();
    rs->MoveFirst();
    EXPECT_EQ(rs->field("LastName").toString(), "Ames");
    rs->MoveNext();
    EXPECT_EQ(rs->field("LastName").toString(), "Baker");
    EXPECT_EQ(column("SELECT LastName || '/' || IFNULL(FirstName, '') FROM Tenant ORDER BY rowid"),
              QStringList({"Ames/", "Baker/", "Cole/", "Dunn/", "Eyre/Ida"}));
}

TEST_F(DbRecordset, UpdateWritesChangedFieldsBackByRowid)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (1, 'Ames', 'Al'), (2, 'Ames', 'Bo')"});
    auto rs = db_OpenRecordset("SELECT IdTenant, FirstName AS Given FROM Tenant WHERE IdTenant = 2");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->setField("Given", "Bob"));
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(column("SELECT FirstName FROM Tenant ORDER BY IdTenant"), QStringList({"Al", "Bob"}));
    EXPECT_EQ(rs->field("Given").toString(), "Bob");
    // Moving off a changed row saves it; CancelUpdate drops a change.
    ASSERT_TRUE(rs->setField("Given", "Rob"));
    rs->MoveNext();
    EXPECT_EQ(column("SELECT FirstName FROM Tenant WHERE IdTenant = 2"), QStringList({"Rob"}));
    rs->MoveFirst();
    ASSERT_TRUE(rs->setField("Given", "Zed"));
    rs->CancelUpdate();
    EXPECT_EQ(rs->field("Given").toString(), "Rob");
    rs->Close();
    EXPECT_EQ(column("SELECT FirstName FROM Tenant WHERE IdTenant = 2"), QStringList({"Rob"}));
}

// The column that lets rows be written back is the layer's own: a statement that sorts by the
// position of its columns sorts as written, and its rows can still be changed.
TEST_F(DbRecordset, OrderingByColumnPositionSortsByTheStatementsOwnColumns)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (1, 'Cole', 'Bo'), (2, 'Ames', 'Cy'), "
          "(3, 'Birk', 'Al')"});
    auto rs = db_OpenRecordset("SELECT LastName, FirstName FROM Tenant ORDER BY 2");
    ASSERT_TRUE(rs) << db_LastError().toStdString();
    QStringList order;
    for (; !rs->IsEOF(); rs->MoveNext())
        order << rs->field(0).toString();
    EXPECT_EQ(order, QStringList({"Birk", "Cole", "Ames"}));
    EXPECT_EQ(rs->FieldCount(), 2);
    rs->MoveFirst();
    ASSERT_TRUE(rs->setField("FirstName", "Abe"));
    ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    EXPECT_EQ(column("SELECT FirstName FROM Tenant WHERE IdTenant = 3"), QStringList({"Abe"}));
    EXPECT_EQ(column("SELECT * FROM Tenant ORDER BY 1 DESC"), QStringList({"3", "2", "1"}));
    EXPECT_EQ(column("SELECT LastName FROM Tenant WHERE IdTenant IN (SELECT IdTenant FROM Tenant) ORDER BY 1"),
              QStringList({"Ames", "Birk", "Cole"}));
}

TEST_F(DbRecordset, WritesConvertByFieldKind)
{
    exec({"INSERT INTO Tenant (IdTenant) VALUES (1)", "INSERT INTO Unit (IdUnit) VALUES (1)"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant");
    ASSERT_TRUE(rs);
    struct Case {
        const char* field;
        DbValue in;
        bool ok;
        DbValue stored;
    };
    const Case cases[] = {
        {"Kids", "3", true, 3},
        {"Kids", "", true, 0},
        {"Kids", " 2.5 ", true, 2}, // whole numbers round half to even
        {"Kids", "three", false, {}},
        {"Kids", "1,000", false, {}},
        {"Kids", "1e30", false, {}}, // beyond any whole number the field can hold
        {"Kids", 1e30, false, {}},
        {"Kids", -1e300, false, {}},
        {"FICO", "712.5", true, 712.5},
        {"FICO", "", true, 0.0},
        {"FICO", "7x", false, {}},
        {"Hide", DbValue(), true, false},
        {"Hide", "True", true, true},
        {"Hide", -1, true, true},
        {"Hide", "maybe", false, {}},
        {"DOB", "3/4/1970", true, "03/04/1970"},
        {"DOB", "", true, DbValue()},
        {"DOB", "02/30/1970", false, {}},
        {"LastName", 42, true, "42"},
        {"LastName", "12345678901234567890", true, "12345678901234567890"},
        {"LastName", "123456789012345678901", false, {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(rs->setField(c.field, c.in), c.ok) << c.field << " <- " << c.in.toString().toStdString();
        if (!c.ok) {
            EXPECT_TRUE(rs->lastError().contains(c.field)) << rs->lastError().toStdString();
            continue;
        }
        ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
        const DbValue stored = db_GetResult(QString("SELECT %1 FROM Tenant").arg(c.field));
        EXPECT_TRUE(stored == c.stored) << c.field << ": " << stored.toString().toStdString();
    }
    // Currency from text, stored as a plain REAL amount and read back exact.
    auto unit = db_OpenRecordset("SELECT * FROM Unit");
    ASSERT_TRUE(unit->setField("Rent", "1,234.56"));
    ASSERT_TRUE(unit->Update());
    EXPECT_DOUBLE_EQ(db_GetResult("SELECT Rent FROM Unit").toDouble(), 1234.56);
    ASSERT_TRUE(unit->Requery());
    EXPECT_EQ(unit->field("Rent").toCurrency(), Currency::fromRaw(12345600));
    EXPECT_FALSE(unit->setField("Rent", "lots"));
    EXPECT_FALSE(unit->setField("Rent", 1e30));
    EXPECT_EQ(unit->field("Rent").toCurrency(), Currency::fromRaw(12345600));
}

TEST_F(DbRecordset, ATooLongTextLeavesTheStoredRowAsItWas)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName, FirstName) VALUES (1, 'Ames', 'Al')"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant");
    ASSERT_TRUE(rs->setField("FirstName", "Alan"));
    EXPECT_FALSE(rs->setField("LastName", QString(21, 'x')));
    EXPECT_TRUE(rs->lastError().contains("LastName"));
    EXPECT_TRUE(rs->lastError().contains("20"));
    rs->CancelUpdate();
    rs->Close();
    EXPECT_EQ(column("SELECT LastName || '/' || FirstName FROM Tenant"), QStringList({"Ames/Al"}));
}

TEST_F(DbRecordset, DeleteKeepsTheCursorInStepWithMoveNext)
{
    exec({"INSERT INTO Tenant (IdTenant, Kids) VALUES (1, 0), (2, 1), (3, 1), (4, 0)"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant ORDER BY IdTenant");
    ASSERT_TRUE(rs);
    // The usual loop: delete some rows, MoveNext after each.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (rs->field("Kids").toInt() == 1) {
            ASSERT_TRUE(rs->Delete());
        }
    }
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant ORDER BY IdTenant"), QStringList({"1", "4"}));
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_EQ(rs->field("IdTenant").toInt(), 4);
}

TEST_F(DbRecordset, SortsOnTwoKeysStablyWithoutRegardToCase)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName, FirstName, DOB) VALUES "
          "(1, 'smith', 'Zoe', '01/05/1980'), (2, 'Adams', 'Bea', '12/31/1979'), (3, 'SMITH', 'al', NULL), "
          "(4, 'adams', 'Bea', '02/01/1980'), (5, NULL, 'X', '1/2/2001')"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant ORDER BY IdTenant");
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->Sort("LastName, FirstName DESC"));
    QStringList ids;
    for (; !rs->IsEOF(); rs->MoveNext())
        ids << rs->field("IdTenant").toString();
    EXPECT_EQ(ids, QStringList({"5", "2", "4", "1", "3"})); // Null first; 2 before 4 as loaded

    // Dates sort as dates, not as their "mm/dd/yyyy" text.
    ASSERT_TRUE(rs->Sort("[DOB] DESC"));
    ids.clear();
    for (; !rs->IsEOF(); rs->MoveNext())
        ids << rs->field("IdTenant").toString();
    EXPECT_EQ(ids, QStringList({"5", "4", "1", "2", "3"}));

    ASSERT_TRUE(rs->Sort(""));
    EXPECT_EQ(rs->field("IdTenant").toInt(), 1);
    EXPECT_FALSE(rs->Sort("Nope"));
}

TEST_F(DbRecordset, FindsFromTheCurrentRow)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames'), (2, 'Baker'), (3, 'ames')"});
    auto rs = db_OpenRecordset("SELECT * FROM Tenant ORDER BY IdTenant");
    ASSERT_TRUE(rs->Find("LastName", "AMES"));
    EXPECT_EQ(rs->field("IdTenant").toInt(), 1);
    rs->MoveNext();
    ASSERT_TRUE(rs->Find("LastName", "ames"));
    EXPECT_EQ(rs->field("IdTenant").toInt(), 3);
    rs->MoveNext();
    EXPECT_FALSE(rs->Find("LastName", "Ames"));
    EXPECT_TRUE(rs->IsEOF());
    ASSERT_TRUE(rs->Find("IdTenant", 2, true));
    EXPECT_EQ(rs->field("LastName").toString(), "Baker");
}

TEST_F(DbRecordset, AQuotedKeywordColumnReadsAndWrites)
{
    auto rs = db_OpenForAppend("Account");
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->setField("IdAccount", 1));
    ASSERT_TRUE(rs->setField("Limit", Currency::fromUnits(500)));
    ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    ASSERT_TRUE(rs->setField("limit", "750.5"));
    ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    EXPECT_TRUE(db_Execute("UPDATE Account SET \"Limit\" = \"Limit\" * 2 WHERE IdAccount = ?", {1}));
    auto back = db_OpenRecordset("SELECT \"Limit\" FROM Account");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->field("Limit").toCurrency(), Currency::fromUnits(1501));
    EXPECT_EQ(back->field("Limit").type(), 6);
}

TEST_F(DbRecordset, ANameWithAnApostropheIsSavedFoundAndDeleted)
{
    auto rs = db_OpenForAppend("Tenant");
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->setField("IdTenant", 9));
    ASSERT_TRUE(rs->setField("LastName", "O'Brien"));
    ASSERT_TRUE(rs->Update());
    // Bound, and as a quoted literal in statement text.
    EXPECT_EQ(db_CountWhere("Tenant", "LastName = ?", {"o'brien"}), 1);
    EXPECT_EQ(db_CountWhere("Tenant", "LastName = " + db_Quote("O'Brien")), 1);
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant WHERE LastName LIKE ?", {"O'B%"}), QStringList({"9"}));
    auto found = db_OpenRecordset("SELECT * FROM Tenant WHERE LastName = " + db_Quote("O'Brien"));
    ASSERT_TRUE(found && found->RecordCount() == 1);
    ASSERT_TRUE(found->Delete());
    EXPECT_EQ(db_RecordCount("Tenant"), 0);
}

TEST_F(DbRecordset, ReadOnlyShapesRefuseWrites)
{
    exec({"INSERT INTO Tenant (IdTenant, LastName) VALUES (1, 'Ames'), (2, 'Ames')"});
    const char* readOnly[] = {
        "SELECT DISTINCT LastName FROM Tenant",
        "SELECT LastName, Count(*) AS N FROM Tenant GROUP BY LastName",
        "SELECT LastName FROM Tenant UNION SELECT Address FROM Building",
        "SELECT * FROM (SELECT * FROM Tenant)",
    };
    for (const char* sql : readOnly) {
        auto rs = db_OpenRecordset(sql);
        ASSERT_TRUE(rs) << sql << db_LastError().toStdString();
        EXPECT_FALSE(rs->IsUpdatable()) << sql;
        EXPECT_FALSE(rs->setField(0, "Zed")) << sql;
    }
    auto rs = db_OpenRecordset("SELECT IdTenant, LastName || '!' AS Shout FROM Tenant");
    ASSERT_TRUE(rs->IsUpdatable());
    EXPECT_FALSE(rs->setField("Shout", "x"));
    EXPECT_TRUE(rs->setField("IdTenant", 3));
}

TEST_F(DbRecordset, FixNullsFillsEmptyValuesByKind)
{
    auto rs = db_OpenForAppend("Tenant");
    ASSERT_TRUE(rs->AddNew());
    ASSERT_TRUE(rs->setField("IdTenant", 1));
    EXPECT_TRUE(db_FixNulls(*rs));
    EXPECT_TRUE(rs->field("Kids").value() == DbValue(0));
    EXPECT_TRUE(rs->field("FICO").value() == DbValue(0.0));
    EXPECT_TRUE(rs->field("LastName").value() == DbValue(""));
    EXPECT_TRUE(rs->field("Notes").value() == DbValue(""));
    EXPECT_TRUE(rs->field("Hide").value() == DbValue(false));
    EXPECT_TRUE(rs->field("DOB").isNull()); // dates keep their Null
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(
        db_CountWhere("Tenant", "LastName = '' AND Kids = 0 AND FICO = 0 AND Notes = '' AND DOB IS NULL"), 1);

    auto unit = db_OpenForAppend("Unit");
    ASSERT_TRUE(unit->AddNew());
    EXPECT_TRUE(db_FixNulls(*unit));
    EXPECT_TRUE(unit->field("Rent").value() == DbValue(Currency()));
    ASSERT_TRUE(unit->Update());
    EXPECT_FALSE(db_FixNulls(*unit)); // the saved row has no Null left
}

TEST_F(DbRecordset, MovingTheObjectKeepsItsRows)
{
    exec({"INSERT INTO Tenant (IdTenant) VALUES (1), (2)"});
    RecordsetPtr ptr;
    EXPECT_EQ(db_OpenRecordset(ptr, "SELECT * FROM Tenant"), 2);
    Recordset moved = std::move(*ptr);
    EXPECT_EQ(moved.RecordCount(), 2);
    EXPECT_TRUE(moved.setField("IdTenant", 10));
    EXPECT_TRUE(moved.Update());
    EXPECT_EQ(db_CountWhere("Tenant", "IdTenant = 10"), 1);
    db_CloseRecordset(moved);
    EXPECT_FALSE(moved.IsOpen());
}

TEST_F(DbRecordset, AddedRowsShowWhatTheTableFilledIn)
{
    exec({"CREATE TABLE Stamp (Id INTEGER PRIMARY KEY, Name VARCHAR(10) COLLATE NOCASE DEFAULT 'none', "
          "Made VARCHAR(10) COLLATE NOCASE DEFAULT (strftime('%Y', 'now')), Hide BOOLEAN NOT NULL DEFAULT 0)",
          "CREATE TABLE Plain (Name VARCHAR(10) COLLATE NOCASE DEFAULT 'it''s', Amount CURRENCY DEFAULT 2.5, "
          "Hide BOOLEAN NOT NULL DEFAULT 1)"});
    auto stamp = db_OpenForAppend("Stamp");
    ASSERT_TRUE(stamp->AddNew());
    ASSERT_TRUE(stamp->Update()) << stamp->lastError().toStdString();
    ASSERT_TRUE(stamp->AddNew());
    ASSERT_TRUE(stamp->setField("Name", "second"));
    ASSERT_TRUE(stamp->Update()) << stamp->lastError().toStdString();
    stamp->MoveFirst();
    EXPECT_EQ(stamp->field("Id").toInt(), 1);
    EXPECT_EQ(stamp->field("Name").toString(), "none");
    // The year from SQLite's own clock.
    EXPECT_EQ(stamp->field("Made").toString(),
              QString::number(QDateTime::currentDateTimeUtc().date().year()));
    stamp->MoveNext();
    EXPECT_EQ(stamp->field("Id").toInt(), 2);
    EXPECT_EQ(stamp->field("Name").toString(), "second");

    auto plain = db_OpenForAppend("Plain");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(plain->AddNew());
        if (i == 1) {
            ASSERT_TRUE(plain->setField("Amount", "7"));
        }
        ASSERT_TRUE(plain->Update()) << plain->lastError().toStdString();
        EXPECT_EQ(plain->field("Name").toString(), "it's");
        EXPECT_EQ(plain->field("Amount").toCurrency(), Currency::fromRaw(i == 0 ? 25000 : 70000));
        EXPECT_TRUE(plain->field("Hide").toBool());
    }
    // What the recordset shows is what a fresh read gives.
    auto back = db_OpenRecordset("SELECT * FROM Plain");
    ASSERT_EQ(back->RecordCount(), 2);
    back->MoveLast();
    plain->MoveLast();
    for (int c = 0; c < back->FieldCount(); ++c)
        EXPECT_TRUE(back->field(c).value() == plain->field(c).value())
            << back->fieldInfo(c).name.toStdString();
}
