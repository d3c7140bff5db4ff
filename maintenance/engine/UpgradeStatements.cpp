#include "UpgradeStatements.h"

#include "Connection.h"
#include "DbValue.h"
#include "MaintenanceLog.h"
#include "RecordConversions.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
ConversionStep sql(const QString& text)
{
    return {ConversionStep::Statement, text};
}

void addForEachTable(QList<ConversionStep>& steps, const QString& pattern, const QStringList& tables)
{
    for (const QString& table : tables)
        steps << sql(pattern.arg(table));
}

QString buildingInsert()
{
    return QStringLiteral(
        "INSERT INTO Building ("
        "IdBuilding, PropType, Address, City, County, State, Zip, Legal, ParcelID, YearBuilt, Zoning, "
        "PropDesc, Region, "
        "Construction, StoryHeight, LotShape, LotSize, KeyType, KeyCode, Pool, Fence, LawnIrrigation, Shed, "
        "Deck, "
        "Waterfront, "
        "Notes, WaterSource, GasAvaliable, PurchDate, SaleDate, DeprBasis, DeprTerm, DeprMethod) "
        "SELECT "
        "IdProperty, PropType, Address, City, County, State, Zip, Legal, ParcelID, YearBuilt, Zoning, "
        "PropDesc, Region, "
        "Construction, StoryHeight, LotShape, LotSize, KeyType, KeyCode, Pool, Fence, LawnIrrigation, Shed, "
        "Deck, "
        "Waterfront, "
        "Notes, WaterSource, GasAvaliable, PurchDate, SaleDate, DeprBasis, DeprTerm, DeprMethod "
        "FROM Property");
}

QString unitInsert()
{
    return QStringLiteral("INSERT INTO Unit ("
                          "IdUnit, Unit, Status, Faces, Smoke, Bedrooms, Bathrooms, Split, Garage, WDHookup, "
                          "Fireplace, SqFt, Rent, "
                          "DepositDamage, "
                          "DepositClean, DepositPet, DepositKey, DepositOther1, DepositOther2, KeyType, "
                          "KeyCode, SecTenant, Ad, Notes) "
                          "SELECT "
                          "IdProperty, Unit, Status, Faces, Smoke, Bedrooms, Bathrooms, Split, Garage, "
                          "WDHookup, Fireplace, SqFt, Rent, "
                          "DepositDamage,  "
                          "DepositClean, DepositPet, DepositKey, DepositOther1, DepositOther2, KeyType, "
                          "KeyCode, SecTenant, Ad, Notes "
                          "FROM Property");
}

QStringList columnsOf(Connection& db, const QString& table)
{
    QStringList names;
    RecordsetPtr rs = db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        names << rs->field(0).toString().toLower();
    return names;
}

// The current template no longer declares some old fields the inserts copy (ParcelID, the unit's
// deposits, DeprTerm that group 2 still reads): they are added to the new table as Property
// declares them, so the copy loses nothing, and the later removal of obsolete fields takes them out.
void addCopiedOldColumns(Connection& db, const QString& insert)
{
    static const QRegularExpression shape(QStringLiteral("^INSERT INTO (\\w+) \\(([^)]*)\\)"));
    const QRegularExpressionMatch m = shape.match(insert);
    if (!m.hasMatch())
        return;
    const QString table = m.captured(1);
    const QStringList present = columnsOf(db, table);
    RecordsetPtr source =
        db.openRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info('Property')"));
    if (present.isEmpty() || !source)
        return;
    for (const QString& raw : m.captured(2).split(QLatin1Char(','))) {
        const QString column = raw.trimmed();
        if (present.contains(column.toLower()) || !source->Find(QStringLiteral("name"), column, true))
            continue;
        const QString declaration = source->field(1).toString();
        ExecuteSQL(db, "ALTER TABLE " + db_QuoteName(table) + " ADD COLUMN " + db_QuoteName(column) + " " +
                           (declaration.isEmpty() ? QStringLiteral("NUMERIC") : declaration));
    }
}

int propertyRows(Connection& db)
{
    if (!db.tableExists(QStringLiteral("Property")))
        return 0;
    return db.getResult(QStringLiteral("SELECT Count(*) FROM Property")).toInt();
}

bool runStep(Connection& db, const ConversionStep& step)
{
    switch (step.kind) {
    case ConversionStep::Statement:
        ExecuteSQL(db, step.sql);
        return true;
    case ConversionStep::PropertyMove:
        addCopiedOldColumns(db, step.sql);
        if (ExecuteSQL(db, step.sql) || propertyRows(db) == 0)
            return true;
        WriteLog(QStringLiteral("{*} The rows of the old Property table could not be moved"));
        return false;
    case ConversionStep::TenantConversion:
        return ConvertTenantAddresses(db);
    case ConversionStep::MortgageConversion:
        return ConvertOldMortgages(db);
    }
    return false;
}

bool runGroup(Connection& db, const QList<ConversionStep>& steps)
{
    for (const ConversionStep& step : steps) {
        if (!runStep(db, step))
            return false;
    }
    return true;
}
} // namespace

QList<ConversionStep> ConversionGroup1()
{
    QList<ConversionStep> s;
    s << sql("UPDATE Analysis SET Exp1 = ExpLandscape") << sql("UPDATE Analysis SET Exp2 = ExpTrash")
      << sql("UPDATE Analysis SET Exp3 = ExpPest") << sql("UPDATE Analysis SET Exp4 = ExpPool")
      << sql("UPDATE Account SET AccountType = 'Building Owner' WHERE AccountType = 'Property Owner'")
      << sql("UPDATE Account SET AccountType = 'Building Manager' WHERE AccountType = 'Property Manager'")
      << sql("UPDATE Incident SET Severity = '0 - Informational'");
    addForEachTable(s, QStringLiteral("UPDATE %1 SET IdBuilding = IdProperty"),
                    {"Analysis", "AutoEvent", "ManagerLink", "Mileage", "Mortgage", "OwnerLink",
                     "SvcContract", "Transactions"});
    addForEachTable(s, QStringLiteral("UPDATE %1 SET IdUnit = IdProperty"),
                    {"Appliance", "AutoEvent", "Content"});
    s << sql("UPDATE Doc SET SelUnit = SelProperty");
    addForEachTable(s, QStringLiteral("UPDATE %1 SET IdUnit = IdProperty"),
                    {"Lease", "Room", "Transactions", "WorkOrder"});
    s << ConversionStep{ConversionStep::PropertyMove, buildingInsert()}
      << ConversionStep{ConversionStep::PropertyMove, unitInsert()};
    s << sql("UPDATE Building SET Multi = 0") << sql("UPDATE Building SET Status = 'Owned'")
      << sql("UPDATE Unit SET IdBuilding = IdUnit");
    return s;
}

QList<ConversionStep> ConversionGroup2()
{
    QList<ConversionStep> s;
    s << sql("UPDATE Account SET TaxIDFed = TaxID") << sql("UPDATE Account SET Balance = 0")
      << sql("UPDATE Configuration SET DefaultMortgageAccount = DefaultMortgagePmt")
      << sql("UPDATE Configuration SET FileDirectory = DocDirectory")
      << sql("UPDATE Configuration SET OneTimeFee = 0") << sql("UPDATE Configuration SET OneTimeDays = 0")
      << sql("UPDATE Configuration SET DailyFee = 0") << sql("UPDATE Configuration SET DailyDays = 0");
    s << ConversionStep{ConversionStep::TenantConversion, QString()};
    addForEachTable(s, QStringLiteral("UPDATE %1 SET Hide = 0"),
                    {"Account", "Building", "Lease", "Mortgage", "Tenant", "Unit", "Vendor", "WorkOrder"});
    s << sql("UPDATE Building SET Distance = 0") << sql("UPDATE Building SET InsFlood = 0")
      << sql("UPDATE Building SET InsNextDue = InsDate")
      << sql("UPDATE Building SET HOANextDue = HOALastDate") << sql("UPDATE Building SET HOAAutoInc = 0")
      << sql("UPDATE Building SET PurchTitleIns = 0") << sql("UPDATE Building SET SaleTitleIns = 0")
      << sql("UPDATE Building SET DeprPeriod = DeprTerm");
    for (const char* field :
         {"DepositAccount", "DepositBalance", "DepositPaid", "DepositRefunded", "DepositCharged",
          "RentAccount", "RentDue", "Subs", "SubsAmt", "SubsDue", "SubsidyType", "SubsidyId"})
        s << sql(QStringLiteral("UPDATE Lease SET %1 = 0").arg(QLatin1String(field)));
    s << sql("UPDATE Lease SET DepositTotal = DepositDamage + DepositClean + DepositKey + DepositPet + "
             "DepositOther1 + DepositOther2 WHERE Pets <> 0")
      << sql("UPDATE Lease SET DepositTotal = DepositDamage + DepositClean + DepositKey + DepositOther1 + "
             "DepositOther2 WHERE Pets = 0")
      << sql("UPDATE Lease SET DepositDue = DepositTotal - DepositPaid")
      << sql("UPDATE Lease SET TermType = 'Week(s)' WHERE TermType = 'Weekly'")
      << sql("UPDATE Lease SET TermType = 'Month(s)' WHERE TermType = 'Monthly'")
      << sql("UPDATE Lease SET TermType = 'Year(s)' WHERE TermType = 'Yearly'")
      << sql("UPDATE Lease SET OneTimeFee = LateFee") << sql("UPDATE Lease SET OneTimeDays = LateDays")
      << sql("UPDATE Lease SET DailyFee = WarningFee") << sql("UPDATE Lease SET DailyDays = WarningDays");
    s << ConversionStep{ConversionStep::MortgageConversion, QString()};
    s << sql("UPDATE Transactions SET Class = 0") << sql("UPDATE Transactions SET Flags = 0")
      << sql("UPDATE Transactions SET Reconciled = 0") << sql("UPDATE Transactions SET IdLedger = 0")
      << sql("UPDATE Transactions SET IdMileage = 0") << sql("UPDATE WorkOrder SET LaborHours = 0")
      << sql("UPDATE WOItem SET Notes = ''");
    return s;
}

bool RunConversionGroups(Connection& db, int oldVersion, const std::function<void()>& yield)
{
    if (oldVersion < 5) {
        if (!runGroup(db, ConversionGroup1()))
            return false;
        if (yield)
            yield();
    }
    if (oldVersion < 6) {
        if (!runGroup(db, ConversionGroup2()))
            return false;
        if (yield)
            yield();
    }
    return true;
}
