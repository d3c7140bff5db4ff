#include "OldDatabase.h"

#include "Connection.h"
#include "SchemaSync.h"
#include "Template.h"
#include "Transaction.h"
#include "cShared_Amort.h"

#include <QFile>
#include <QMap>
#include <QStringList>

namespace {
using Columns = QList<QPair<QString, QString>>; // name, declaration

struct Schema {
    QStringList order;
    QMap<QString, Columns> tables;

    void drop(const QString& table, const QString& field)
    {
        Columns& c = tables[table];
        for (int i = 0; i < c.size(); ++i) {
            if (c[i].first.compare(field, Qt::CaseInsensitive) == 0) {
                c.removeAt(i);
                return;
            }
        }
    }
    void add(const QString& table, const QStringList& fields, const QString& declaration)
    {
        if (!tables.contains(table))
            order << table;
        for (const QString& f : fields)
            tables[table] << qMakePair(f, declaration);
    }
    void dropTable(const QString& table)
    {
        tables.remove(table);
        order.removeAll(table);
    }
};

Schema templateSchema()
{
    Schema s;
    const QList<FieldDef> saved = TemplateFields;
    LoadTemplateFrom(QStringLiteral(MORAVEX_DDF_SOURCE), 0);
    for (const FieldDef& f : std::as_const(TemplateFields))
        s.add(f.TableName, {f.FieldName}, ColumnDeclaration(f));
    TemplateFields = saved;
    return s;
}

const QString Text = QStringLiteral("VARCHAR(100) COLLATE NOCASE");
const QString Memo = QStringLiteral("LONGTEXT COLLATE NOCASE");
const QString Money = QStringLiteral("CURRENCY");
const QString Number = QStringLiteral("DOUBLE");
const QString Long = QStringLiteral("INTEGER");
const QString Flag = QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");

// The fields and tables of versions 5 and below that the current template does not declare.
void makeVersion5(Schema& s)
{
    s.dropTable("Contact");
    for (const char* f : {"OrigPV",
                          "OrigPer",
                          "OrigRate",
                          "OrigPmt",
                          "IntOnly",
                          "BalloonMtg",
                          "BalloonPer",
                          "BalloonPmt",
                          "PPM",
                          "PPMPct",
                          "PPMTrigger",
                          "PPMPer",
                          "xPri",
                          "xPriAll",
                          "xRate",
                          "ARM",
                          "ARMLockedPer",
                          "ARMAdjPer",
                          "ARMLifeCap",
                          "ARMPerCap",
                          "CurrentPmt",
                          "CurrentPPmt",
                          "CurrentIPmt",
                          "FirstDue",
                          "NextEscrowReview",
                          "EscrowReviewInterval",
                          "EscrowReviewPeriods"})
        s.drop("Mortgage", f);
    s.add("Mortgage", {"Amortization"}, Memo);
    s.add("Mortgage", {"PV", "T", "i", "Payment"}, Number);
    s.add("Mortgage", {"InterestOnly", "PrePayPenalty"}, Flag);
    s.add("Mortgage", {"Balloon"}, Long);
    s.add("Tenant",
          {"PermRelationship", "PermContact",      "PermAddress", "PermCity",   "PermState", "PermZip",
           "PermPhone",        "PrevContact",      "PrevAddress", "PrevCity",   "PrevState", "PrevZip",
           "PrevPhone",        "PrevVDiscrepency", "EmpName",     "EmpAddress", "EmpCity",   "EmpState",
           "EmpZip",           "EmpPhone",         "EmpPosition"},
          Text);
    for (const char* f : {"DepositTotal", "DepositDue", "OneTimeFee", "OneTimeDays", "DailyFee", "DailyDays"})
        s.drop("Lease", f);
    s.add("Lease",
          {"DepositDamage", "DepositClean", "DepositKey", "DepositPet", "DepositOther1", "DepositOther2",
           "LateFee", "WarningFee"},
          Money);
    s.add("Lease", {"LateDays", "WarningDays"}, Long);
    s.drop("Account", "TaxIDFed");
    s.add("Account", {"TaxID"}, Text);
    s.drop("Configuration", "FileDirectory");
    s.add("Configuration", {"DefaultMortgagePmt"}, Long);
    s.add("Building", {"InsDate", "HOALastDate"}, Text);
    s.add("Building", {"DeprTerm"}, Number);
    s.drop("Building", "DeprPeriod");
    s.add("Vendor", {"IdVendor", "Hide"}, Long);
}

// Version 4 kept each building with its one unit in a Property row.
void makeVersion4(Schema& s)
{
    makeVersion5(s);
    s.dropTable("Building");
    s.dropTable("Unit");
    s.add("Property", {"IdProperty", "YearBuilt", "StoryHeight"}, Long);
    s.add("Property",
          {"PropType", "Address", "City",        "County",       "State",        "Zip",      "Legal",
           "ParcelID", "Zoning",  "PropDesc",    "Region",       "Construction", "LotShape", "LotSize",
           "KeyType",  "KeyCode", "WaterSource", "GasAvaliable", "PurchDate",    "SaleDate", "DeprMethod",
           "Unit",     "Status",  "Faces",       "SqFt",         "SecTenant"},
          Text);
    s.add("Property",
          {"Pool", "Fence", "LawnIrrigation", "Shed", "Deck", "Waterfront", "Smoke", "Split", "WDHookup",
           "Fireplace"},
          Flag);
    s.add("Property", {"Notes", "Ad"}, Memo);
    s.add("Property",
          {"DeprBasis", "Rent", "DepositDamage", "DepositClean", "DepositPet", "DepositKey", "DepositOther1",
           "DepositOther2"},
          Money);
    s.add("Property", {"DeprTerm", "Bedrooms", "Bathrooms", "Garage"}, Number);
    for (const char* t : {"Lease", "Mortgage", "Transactions", "WorkOrder", "Room", "Appliance", "Content",
                          "OwnerLink", "ManagerLink", "SvcContract", "AutoEvent", "Mileage", "Analysis"})
        s.add(t, {"IdProperty"}, Long);
}

void makeVersion8(Schema& s)
{
    s.drop("Mortgage", "EscrowReviewPeriods");
    s.drop("Tenant", "FICO");
    Columns& tenant = s.tables["Tenant"];
    for (auto& c : tenant) {
        if (c.first == "LastName")
            c.second = QStringLiteral("VARCHAR(50) COLLATE NOCASE");
    }
    s.add("Unit", {"DepositDamage"}, Money);
    s.add("Scratch", {"IdScratch"}, Long);
}

bool create(Connection& db, const Schema& s)
{
    for (const QString& table : s.order) {
        QStringList cols;
        for (const auto& [name, declaration] : s.tables.value(table))
            cols << db_QuoteName(name) + " " + declaration;
        if (!db.execute("CREATE TABLE " + db_QuoteName(table) + " (" + cols.join(", ") + ")"))
            return false;
    }
    // An old index, which the upgrade drops and rebuilds from the template.
    return db.execute(QStringLiteral("CREATE INDEX Old_Tenant_LastName ON Tenant (LastName)"));
}

bool run(Connection& db, const QStringList& statements)
{
    for (const QString& sql : statements) {
        if (!db.execute(sql))
            return false;
    }
    return true;
}

// Rows of versions 4 and 5; NextId 1000 gives the nine converted contacts the ids 1000 to 1008.
bool fillOld(Connection& db, int version)
{
    const QString schedule = OldDatabase::PaidTwelveSchedule();
    QStringList rows = {
        "INSERT INTO Configuration (CompanyName, NextId, DocDirectory, DefaultMortgagePmt) "
        "VALUES ('Old Books', 1000, '/home/docs', 77)",
        "INSERT INTO Account (IdAccount, AccountType, LastName, TaxID, Balance) "
        "VALUES (10, 'Property Owner', 'Owner', '12-345', 99)",
        "INSERT INTO Account (IdAccount, AccountType, LastName, TaxID) VALUES (11, 'Property Manager', "
        "'Manager', '')",
        "INSERT INTO Incident (IdIncident, IdTenant, Severity) VALUES (40, 20, '3 - Severe')",
        // Three tenants; the second has no previous address or employer at all (NULLs).
        "INSERT INTO Tenant (IdTenant, LastName, PermRelationship, PermContact, PermAddress, PermCity, "
        "PermState, "
        "PermZip, PermPhone, PrevContact, PrevAddress, PrevCity, PrevState, PrevZip, PrevPhone, "
        "PrevVDiscrepency, "
        "EmpName, EmpAddress, EmpCity, EmpState, EmpZip, EmpPhone, EmpPosition) VALUES (20, 'Archer', "
        "'Mother', "
        "'Ada Archer', '1 Elm St', 'Salem', 'OR', '97301', '555-0101', 'Bo Landlord', '9 Oak Rd', 'Eugene', "
        "'OR', "
        "'97401', '555-0102', 'late twice', 'Acme', '5 Mill Ave', 'Salem', 'OR', '97302', '555-0103', "
        "'Clerk')",
        "INSERT INTO Tenant (IdTenant, LastName, PermRelationship, PermAddress) VALUES (21, 'Baker', 'Self', "
        "'2 Pine St')",
        "INSERT INTO Tenant (IdTenant, LastName, EmpName) VALUES (22, 'Carver', 'Mill Co')",
        // A lease with pets and one without: deposits 100, 50, 25, 75 (damage, clean, key, pet).
        "INSERT INTO Lease (IdLease, IdTenant, Pets, TermType, DepositDamage, DepositClean, DepositKey, "
        "DepositPet, "
        "DepositOther1, DepositOther2, DepositPaid, LateFee, LateDays, WarningFee, WarningDays) VALUES (30, "
        "20, 1, "
        "'Monthly', 100, 50, 25, 75, 0, 0, 40, 25, 5, 3, 10)",
        "INSERT INTO Lease (IdLease, IdTenant, Pets, TermType, DepositDamage, DepositClean, DepositKey, "
        "DepositPet, "
        "DepositOther1, DepositOther2, DepositPaid, LateFee, LateDays, WarningFee, WarningDays) VALUES (31, "
        "21, 0, "
        "'Month(s)', 100, 50, 25, 75, 0, 0, 0, 0, 0, 0, 0)",
        // Mortgage 50: the paid-twelve schedule; mortgage 51: a balloon at 60 with an empty schedule.
        "INSERT INTO Mortgage (IdMortgage, AccountNumber, PV, T, i, Payment, InterestOnly, Balloon, "
        "PrePayPenalty, "
        "Amortization) VALUES (50, 'LN-50', 100000, 360, 6, 599.55, 0, 0, 1, '" +
            schedule + "')",
        "INSERT INTO Mortgage (IdMortgage, AccountNumber, PV, T, i, Payment, InterestOnly, Balloon, "
        "PrePayPenalty, "
        "Amortization) VALUES (51, 'LN-51', 50000, 360, 7.5, 349.61, 0, 60, 0, '')",
        "INSERT INTO Transactions (IdTransaction, Amount) VALUES (60, 12.5)",
        "INSERT INTO Vendor (IdVendor, Hide) VALUES (70, 1)",
    };
    if (version >= 5) {
        rows << "INSERT INTO Building (IdBuilding, Address, InsDate, HOALastDate, DeprTerm) VALUES (1, '10 "
                "Main St', "
                "'03/01/2004', '04/01/2004', 27.5)"
             << "INSERT INTO Unit (IdUnit, IdBuilding, Unit, Rent) VALUES (2, 1, '1A', 650)";
    } else {
        // Two properties: each becomes a building and a unit of its own id.
        rows << "INSERT INTO Property (IdProperty, Address, City, ParcelID, DeprTerm, Unit, Rent, Status, "
                "DepositDamage, Pool) VALUES (1, '10 Main St', 'Salem', 'P-1', 27.5, '1A', 650, 'Vacant', "
                "300, 1)"
             << "INSERT INTO Property (IdProperty, Address, City, ParcelID, DeprTerm, Unit, Rent, Status) "
                "VALUES "
                "(3, '12 Main St', 'Salem', 'P-3', 39, 'B', 700, 'Occupied')"
             << "UPDATE Lease SET IdProperty = 1 WHERE IdLease = 30"
             << "UPDATE Lease SET IdProperty = 3 WHERE IdLease = 31"
             << "UPDATE Mortgage SET IdProperty = 1"
             << "UPDATE Transactions SET IdProperty = 3";
    }
    return run(db, rows);
}

bool fillVersion8(Connection& db)
{
    return run(
        db,
        {
            "INSERT INTO Configuration (CompanyName, NextId) VALUES ('Recent Books', 500)",
            "INSERT INTO Building (IdBuilding, Address, Status) VALUES (1, '10 Main St', 'Owned')",
            "INSERT INTO Unit (IdUnit, IdBuilding, Unit, DepositDamage) VALUES (2, 1, '1A', 300)",
            "INSERT INTO Tenant (IdTenant, LastName) VALUES (20, 'Archer')",
            "INSERT INTO Contact (IdContact, IdRelated, dbType, Description) VALUES (21, 20, 5, 'Employer')",
            "INSERT INTO Lease (IdLease, IdUnit, IdTenant, DepositTotal, TermType) VALUES (30, 2, 20, 500, "
            "'Monthly')",
            "INSERT INTO Mortgage (IdMortgage, IdBuilding, OrigPV, OrigRate) VALUES (50, 1, 90000, 0.05)",
            "INSERT INTO Scratch (IdScratch) VALUES (1)",
        });
}
} // namespace

namespace OldDatabase {
QString PaidTwelveSchedule()
{
    cShared_Amort amort;
    QDate first(2003, 1, 1);
    amort.CreateAmortization(100000, 6, 360, first, 0, false, QStringLiteral("m"));
    for (int month = 0; month < 12; ++month)
        amort.MakePayment(first.addMonths(month), QString::number(101 + month), 0, 0);
    return amort.DataString();
}

bool Make(int version, const QString& folder)
{
    Schema s = templateSchema();
    if (version <= 4)
        makeVersion4(s);
    else if (version <= 5)
        makeVersion5(s);
    else
        makeVersion8(s);
    {
        Connection db;
        const QString file = folder + "Moravex.mdb";
        QFile::remove(file);
        if (!db.open(file, Connection::Create | Connection::NoInUseLock))
            return false;
        Transaction tx(db); // one write to disk for the whole fixture
        if (!create(db, s) || !(version <= 5 ? fillOld(db, version) : fillVersion8(db)) || !tx.commit())
            return false;
        db.close();
    }
    QFile v(folder + "Version");
    if (!v.open(QIODevice::WriteOnly))
        return false;
    v.write(QByteArray::number(version) + "\r\n");
    return true;
}
} // namespace OldDatabase
