#include "SchemaSync.h"
#include "Connection.h"
#include "MaintenanceFixture.h"

#include <QSet>

namespace {
class SchemaSyncTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        ASSERT_TRUE(db.open(AppPath + "scratch.mdb", Connection::Create | Connection::NoInUseLock))
            << db.lastError().toStdString();
    }
    void TearDown() override
    {
        db.close();
        MaintenanceFixture::TearDown();
    }
    void exec(const QString& sql)
    {
        ASSERT_TRUE(db.execute(sql)) << sql.toStdString() << db.lastError().toStdString();
    }
    void useTemplate(const QStringList& lines, int state = FieldState::Unchanged)
    {
        writeFile("Moravex.ddf", lines);
        ASSERT_TRUE(LoadTemplate(state));
    }
    // The declared types of a table's columns, in column order: "Name TYPE".
    QStringList columns(const QString& table)
    {
        QStringList list;
        RecordsetPtr rs =
            db.openRecordset("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            list << rs->field(0).toString() + " " + rs->field(1).toString();
        return list;
    }
    QStringList indexes()
    {
        QStringList list;
        RecordsetPtr rs = db.openRecordset(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name");
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            list << rs->field(0).toString();
        return list;
    }
    const FieldDef& templateField(const QString& table, const QString& field)
    {
        for (const FieldDef& f : TemplateFields) {
            if (f.TableName == table && f.FieldName == field)
                return f;
        }
        static FieldDef none;
        ADD_FAILURE() << "no template field " << field.toStdString();
        return none;
    }
    // Upgrade order up to the conversions.
    void synchronise()
    {
        ASSERT_TRUE(prv_DeleteIndexes(db));
        ASSERT_TRUE(ReadSchema(db));
        ASSERT_TRUE(CompareSchema());
        ASSERT_TRUE(AddNewFields(db));
        ASSERT_TRUE(ChangeFieldTypes(db));
    }

    Connection db;
};

TEST(ColumnDeclarations, EveryKindMapsToItsDeclaredTypeAndBack)
{
    struct Case {
        int type;
        int size;
        const char* declaration;
    };
    const Case cases[] = {
        {FieldType::Integer, 0, "INTEGER"},
        {FieldType::Double, 0, "DOUBLE"},
        {FieldType::Currency, 0, "CURRENCY"},
        {FieldType::Boolean, 0, "BOOLEAN NOT NULL DEFAULT 0"},
        {FieldType::Text, 40, "VARCHAR(40) COLLATE NOCASE"},
        {FieldType::Memo, 0, "LONGTEXT COLLATE NOCASE"},
        {FieldType::Date, 0, "DATETIME"},
    };
    for (const Case& c : cases) {
        FieldDef f;
        f.FieldType = c.type;
        f.FieldSize = c.size;
        EXPECT_EQ(ColumnDeclaration(f), c.declaration);
        int type = -1;
        int size = -1;
        FieldTypeFromDeclaration(c.declaration, type, size);
        EXPECT_EQ(type, c.type) << c.declaration;
        EXPECT_EQ(size, c.size) << c.declaration;
    }
}

TEST_F(SchemaSyncTest, MissingFieldIsAddedToItsTable)
{
    exec("CREATE TABLE Lease (IdLease INTEGER)");
    exec("INSERT INTO Lease (IdLease) VALUES (7)");
    useTemplate({"Lease,IdLease,LONG", "Lease,Pets,BOOLEAN", "Lease,PetList,TEXT,40"});
    synchronise();
    EXPECT_EQ(templateField("Lease", "IdLease").State, FieldState::Unchanged);
    EXPECT_EQ(templateField("Lease", "Pets").State, FieldState::Add);
    EXPECT_EQ(columns("Lease"), (QStringList{"IdLease INTEGER", "Pets BOOLEAN", "PetList VARCHAR(40)"}));
    // The existing row gets the Boolean's default, and the new text compares without regard to case.
    EXPECT_EQ(db.getResult("SELECT Pets FROM Lease WHERE IdLease = 7").toInt(), 0);
    exec("UPDATE Lease SET PetList = 'Two Cats'");
    EXPECT_EQ(db.getResult("SELECT Count(*) FROM Lease WHERE PetList = 'two cats'").toInt(), 1);
    EXPECT_FALSE(db.execute("UPDATE Lease SET Pets = NULL"));
    EXPECT_EQ(logLines(),
              (QStringList{"{ } Adding field {Pets} to {Lease}", "{ } Adding field {PetList} to {Lease}"}));
}

TEST_F(SchemaSyncTest, NamesMatchWithoutRegardToCaseAndOtherTypeChangesAreLeft)
{
    exec("CREATE TABLE Lease (LeaseId INTEGER, Amount INTEGER)");
    useTemplate({"lease,leaseid,LONG", "LEASE,amount,CURRENCY"});
    synchronise();
    for (const FieldDef& f : TemplateFields)
        EXPECT_EQ(f.State, FieldState::Unchanged) << f.FieldName.toStdString();
    for (const FieldDef& f : SchemaFields)
        EXPECT_EQ(f.State, FieldState::Unchanged) << f.FieldName.toStdString();
    EXPECT_EQ(columns("Lease"), (QStringList{"LeaseId INTEGER", "Amount INTEGER"}));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(SchemaSyncTest, WidenedTextFieldKeepsItsValuesAndTheLayerChecksTheNewSize)
{
    exec("CREATE TABLE Tenant (IdTenant INTEGER, LastName VARCHAR(30) COLLATE NOCASE, Kids INTEGER)");
    exec("CREATE INDEX Tenant_LastName ON Tenant (LastName)");
    exec("INSERT INTO Tenant VALUES (1, 'O''Brien', 2), (2, NULL, 0), (3, '" + QString(30, 'x') + "', 1)");
    useTemplate({"Tenant,IdTenant,LONG", "Tenant,LastName,TEXT,50,idx", "Tenant,Kids,INTEGER"});
    synchronise();
    EXPECT_EQ(logLines(), QStringList{"{ } Marking field {LastName} for update"});
    // The rebuilt column moves to the end.
    EXPECT_EQ(columns("Tenant"), (QStringList{"IdTenant INTEGER", "Kids INTEGER", "LastName VARCHAR(50)"}));
    EXPECT_EQ(db.getResult("SELECT LastName FROM Tenant WHERE IdTenant = 1").toString(), "O'Brien");
    EXPECT_TRUE(db.getResult("SELECT LastName FROM Tenant WHERE IdTenant = 2").isNull());
    EXPECT_EQ(db.getResult("SELECT LastName FROM Tenant WHERE IdTenant = 3").toString(), QString(30, 'x'));
    ASSERT_TRUE(AddIndexes(db));
    EXPECT_EQ(indexes(), QStringList{"Tenant_LastName"});

    RecordsetPtr rs = db.openRecordset("SELECT * FROM Tenant WHERE IdTenant = 1");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("LastName").definedSize(), 50);
    EXPECT_TRUE(rs->setField("LastName", QString(50, 'y')));
    EXPECT_FALSE(rs->setField("LastName", QString(51, 'y')));
    EXPECT_TRUE(rs->lastError().contains("LastName")) << rs->lastError().toStdString();
}

TEST_F(SchemaSyncTest, NarrowingBelowTheLongestValueIsRefusedAndChangesNothing)
{
    exec("CREATE TABLE Unit (IdUnit INTEGER, Unit VARCHAR(30) COLLATE NOCASE)");
    exec("INSERT INTO Unit VALUES (1, 'Apartment 12 rear entrance')");
    useTemplate({"Unit,IdUnit,LONG", "Unit,Unit,TEXT,10"});
    ASSERT_TRUE(ReadSchema(db));
    ASSERT_TRUE(CompareSchema());
    EXPECT_FALSE(ChangeFieldTypes(db));
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].startsWith("{*} Field {Unit} of {Unit}")) << log[1].toStdString();
    EXPECT_EQ(columns("Unit"), (QStringList{"IdUnit INTEGER", "Unit VARCHAR(30)"}));
    EXPECT_EQ(db.getResult("SELECT Unit FROM Unit").toString(), "Apartment 12 rear entrance");
}

TEST_F(SchemaSyncTest, ObsoleteFieldsAndTablesGo)
{
    exec("CREATE TABLE Building (IdBuilding INTEGER, ParcelID VARCHAR(20), Address VARCHAR(100) COLLATE "
         "NOCASE)");
    exec("CREATE INDEX Building_ParcelID ON Building (ParcelID)");
    exec("CREATE TABLE Property (IdProperty INTEGER, Address VARCHAR(100))");
    exec("INSERT INTO Building VALUES (5, 'P-1', '1 Elm Street')");
    useTemplate({"Building,IdBuilding,LONG", "Building,Address,TEXT,100"});
    ASSERT_TRUE(ReadSchema(db));
    ASSERT_TRUE(CompareSchema());
    QStringList obsolete;
    for (const FieldDef& f : SchemaFields) {
        if (f.State == FieldState::Obsolete)
            obsolete << f.TableName + "." + f.FieldName;
    }
    EXPECT_EQ(obsolete, (QStringList{"Building.ParcelID", "Property.IdProperty", "Property.Address"}));
    // An index on the column does not stop its removal.
    ASSERT_TRUE(DeleteObsoleteFields(db));
    ASSERT_TRUE(DeleteObsoleteTables(db));
    EXPECT_EQ(columns("Building"), (QStringList{"IdBuilding INTEGER", "Address VARCHAR(100)"}));
    EXPECT_EQ(db.getResult("SELECT Address FROM Building WHERE IdBuilding = 5").toString(), "1 Elm Street");
    EXPECT_FALSE(db.tableExists("Property"));
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(SchemaSyncTest, SameFieldIndexedInTwoTablesGetsTwoIndexes)
{
    exec("CREATE TABLE Lease (IdLease INTEGER, IdUnit INTEGER)");
    exec("CREATE INDEX IdUnit ON Lease (IdUnit)");
    useTemplate(
        {"Lease,IdLease,LONG,,idx", "Lease,IdUnit,LONG,,idx", "Unit,IdUnit,LONG,,idx", "Unit,Unit,TEXT,50"});
    synchronise();
    // Every index went first, whatever its origin; the template's come back under their own names.
    EXPECT_TRUE(indexes().isEmpty());
    ASSERT_TRUE(AddIndexes(db));
    EXPECT_EQ(indexes(), (QStringList{"Lease_IdLease", "Lease_IdUnit", "Unit_IdUnit"}));
    // Indexes on existing fields are added again after a second removal.
    ASSERT_TRUE(prv_DeleteIndexes(db));
    ASSERT_TRUE(AddIndexes(db));
    EXPECT_EQ(indexes().size(), 3);
}

// A record key's index refuses a second record under one id; a table that already holds an id
// twice keeps a plain index, says so in the log, and the upgrade goes on.
TEST_F(SchemaSyncTest, ARecordKeyGetsAUniqueIndexUnlessItsTableHoldsAnIdTwice)
{
    exec("CREATE TABLE Lease (IdLease INTEGER, IdUnit INTEGER)");
    exec("CREATE TABLE Transactions (IdTransaction INTEGER)");
    exec("CREATE TABLE Unit (IdUnit INTEGER)");
    exec("INSERT INTO Lease VALUES (1, 7), (2, 7), (NULL, 8), (NULL, 9)");
    exec("INSERT INTO Transactions VALUES (5)");
    exec("INSERT INTO Unit VALUES (3), (3)");
    useTemplate({"Lease,IdLease,LONG,,idx", "Lease,IdUnit,LONG,,idx", "Transactions,IdTransaction,LONG,,idx",
                 "Unit,IdUnit,LONG,,idx"});
    synchronise();
    ASSERT_TRUE(AddIndexes(db));
    EXPECT_EQ(indexes(), (QStringList{"Lease_IdLease", "Lease_IdUnit", "Transactions_IdTransaction", "Unit_IdUnit"}));
    EXPECT_FALSE(db.execute("INSERT INTO Lease VALUES (1, 9)")) << "a second lease under id 1";
    EXPECT_FALSE(db.execute("INSERT INTO Transactions VALUES (5)"));
    EXPECT_TRUE(db.execute("INSERT INTO Lease VALUES (3, 7)")) << "a reference may repeat";
    EXPECT_TRUE(db.execute("INSERT INTO Unit VALUES (3)")) << "the table that held an id twice";
    EXPECT_EQ(logLines(), QStringList{"{*} Field {IdUnit} of {Unit} holds the id 3 more than once; its index is "
                                      "not made unique"});
}

TEST_F(SchemaSyncTest, NewTableIsCreatedOnceWhetherItsLinesStandTogetherOrNot)
{
    exec("CREATE TABLE Room (IdRoom INTEGER)");
    useTemplate({"Deposit,IdDeposit,LONG", "Deposit,Amount,CURRENCY", "Room,IdRoom,LONG", "Room,Notes,MEMO",
                 "Deposit,Description,TEXT,50"},
                FieldState::Unchanged);
    synchronise();
    EXPECT_EQ(logLines(), (QStringList{
                              "{ } Table {Deposit} being created",
                              "{ } Adding field {IdDeposit} to {Deposit}",
                              "{ } Adding field {Amount} to {Deposit}",
                              "{ } Adding field {Notes} to {Room}",
                              "{ } Adding field {Description} to {Deposit}",
                          }));
    EXPECT_EQ(columns("Deposit"),
              (QStringList{"IdDeposit INTEGER", "Amount CURRENCY", "Description VARCHAR(50)"}));
    EXPECT_EQ(columns("Room"), (QStringList{"IdRoom INTEGER", "Notes LONGTEXT"}));
}

TEST_F(SchemaSyncTest, NamesReadFromTheTemplateReachSqlQuoted)
{
    exec("CREATE TABLE Keep (Id INTEGER)");
    useTemplate({"Keep,Id,LONG", "Odd\"Name; DROP TABLE Keep; --,Limit,TEXT,10,idx", "Order,Group,LONG"},
                FieldState::Add);
    TemplateFields[0].State = FieldState::Unchanged;
    ASSERT_TRUE(AddNewFields(db));
    ASSERT_TRUE(AddIndexes(db));
    EXPECT_TRUE(db.tableExists("Keep"));
    EXPECT_EQ(columns("Odd\"Name; DROP TABLE Keep; --"), QStringList{"Limit VARCHAR(10)"});
    EXPECT_EQ(columns("Order"), QStringList{"Group INTEGER"});
}

TEST_F(SchemaSyncTest, RefusedFieldEndsTheRoutineWithItsNameInTheLog)
{
    exec("CREATE TABLE Lease (IdLease INTEGER)");
    // The same field twice: the second one cannot be added.
    useTemplate({"Lease,Rent,CURRENCY", "Lease,RENT,CURRENCY", "Lease,Term,INTEGER"}, FieldState::Add);
    EXPECT_FALSE(AddNewFields(db));
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[2].startsWith("{*} Error adding field {RENT} to {Lease}")) << log[2].toStdString();
    EXPECT_EQ(columns("Lease"), (QStringList{"IdLease INTEGER", "Rent CURRENCY"}));
}

TEST_F(SchemaSyncTest, FailedStatementIsLoggedOnceAndTheNextOneRuns)
{
    exec("CREATE TABLE Alerts (EntryDate VARCHAR(20), Description VARCHAR(255))");
    EXPECT_FALSE(ExecuteSQL(db, "UPDATE NoSuchTable SET x = 1"));
    EXPECT_TRUE(ExecuteSQL(db, "INSERT INTO Alerts (Description) VALUES ('after')"));
    EXPECT_EQ(logLines(), QStringList{"{i} SQL Update failed  : UPDATE NoSuchTable SET x = 1"});
    EXPECT_EQ(db.getResult("SELECT Description FROM Alerts").toString(), "after");
}
} // namespace
