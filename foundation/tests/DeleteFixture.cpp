#include "DeleteFixture.h"

#include "Database.h"
#include "Preferences.h"
#include "RecordTypes.h"

#include <QStringList>

namespace fixture {

void DeleteFixture::insert(const QString& table, const std::vector<std::pair<QString, DbValue>>& fields)
{
    QStringList names, marks;
    DbParams values;
    for (const auto& [name, value] : fields) {
        names << db_QuoteName(name);
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    ASSERT_TRUE(db_Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db_QuoteName(table), names.join(","), marks.join(",")),
                           values))
        << table.toStdString() << ": " << db_LastError().toStdString();
}

void DeleteFixture::insertRecords()
{
    insert("Building", {{"IdBuilding", Building1},
                        {"Address", "12 Oak St"},
                        {"City", "Springfield"},
                        {"State", "IL"},
                        {"Multi", true}});
    insert("Building", {{"IdBuilding", Building2},
                        {"Address", "7 Elm Rd"},
                        {"City", "Shelby"},
                        {"State", "OH"},
                        {"Multi", false}});
    insert("Unit",
           {{"IdUnit", Unit1}, {"IdBuilding", Building1}, {"Unit", "A"}, {"Status", UnitStatus::Leased}});
    insert("Unit",
           {{"IdUnit", Unit2}, {"IdBuilding", Building1}, {"Unit", "B"}, {"Status", UnitStatus::Hold}});
    insert("Unit",
           {{"IdUnit", Unit3}, {"IdBuilding", Building2}, {"Unit", "1"}, {"Status", UnitStatus::Leased}});
    insert("Unit", {{"IdUnit", LoneUnit}, {"IdBuilding", 0}, {"Unit", "Lone"}, {"Status", UnitStatus::Hold}});

    insert("Account", {{"IdAccount", Owner1}, {"AccountType", "Building Owner"}, {"ShowAs", "Ada Owner"}});
    insert("Account",
           {{"IdAccount", Manager1}, {"AccountType", "Building Manager"}, {"ShowAs", "Max Manager"}});
    insert("Account", {{"IdAccount", Vendor1}, {"AccountType", "Vendor"}, {"ShowAs", "Vic Vendor"}});
    insert("Account", {{"IdAccount", Owner2}, {"AccountType", "Building Owner"}, {"ShowAs", "Bea Owner"}});
    insert("OwnerLink", {{"IdOwnerLink", OwnerLink1},
                         {"IdBuilding", Building1},
                         {"IdAccount", Owner1},
                         {"Percent", 50.0},
                         {"IsPrimary", true}});
    insert("OwnerLink", {{"IdOwnerLink", OwnerLink2},
                         {"IdBuilding", Building2},
                         {"IdAccount", Owner1},
                         {"Percent", 100.0},
                         {"IsPrimary", true}});
    insert("OwnerLink", {{"IdOwnerLink", OwnerLink3},
                         {"IdBuilding", Building1},
                         {"IdAccount", Owner2},
                         {"Percent", 25.0},
                         {"IsPrimary", false}});
    insert("OwnerLink", {{"IdOwnerLink", OwnerLink4},
                         {"IdBuilding", Building1},
                         {"IdAccount", Owner2},
                         {"Percent", 25.0},
                         {"IsPrimary", false}});
    insert("ManagerLink",
           {{"IdManagerLink", ManagerLink1}, {"IdBuilding", Building1}, {"IdAccount", Manager1}});

    insert("Tenant", {{"IdTenant", Tenant1},
                      {"LastName", "Smith"},
                      {"FirstName", "Jane"},
                      {"Initial", "Q"},
                      {"Status", TenantStatus::Current}});
    insert("Tenant", {{"IdTenant", Tenant2},
                      {"LastName", "Jones"},
                      {"FirstName", "Tom"},
                      {"Status", TenantStatus::Current}});
    insert(
        "Lease",
        {{"IdLease", Lease1}, {"IdUnit", Unit1}, {"IdTenant", Tenant1}, {"Status", LeaseStatus::Contracted}});
    insert("Lease",
           {{"IdLease", Lease2}, {"IdUnit", Unit3}, {"IdTenant", Tenant2}, {"Status", LeaseStatus::Expired}});
    insert("Incident", {{"IdIncident", Incident1}, {"IdTenant", Tenant1}, {"Description", "Noise"}});

    insert("Transactions", {{"IdTransaction", RentTrans},
                            {"Class", int(TransClass::RentPayment)},
                            {"IdLease", Lease1},
                            {"DebitType", dbType::Tenant},
                            {"DebitId", Tenant1},
                            {"DebitDesc", "Smith, Jane Q"},
                            {"CreditType", dbType::Account},
                            {"CreditId", Owner1},
                            {"CreditDesc", "Ada Owner"}});
    insert("Transactions", {{"IdTransaction", PlainTrans},
                            {"Class", int(TransClass::Plain)},
                            {"DebitType", dbType::Account},
                            {"DebitId", Owner1},
                            {"CreditType", dbType::Account},
                            {"CreditId", Vendor1},
                            {"IdBuilding", Building1},
                            {"IdUnit", Unit1}});
    insert("Transactions", {{"IdTransaction", MortgageTrans},
                            {"Class", int(TransClass::MortgagePayment)},
                            {"IdMortgage", Mortgage1},
                            {"DebitType", dbType::Account},
                            {"DebitId", Owner1},
                            {"CreditType", dbType::Account},
                            {"CreditId", Vendor1}});
    insert("RentLog",
           {{"IdRentLog", RentUnpaid}, {"IdLease", Lease1}, {"IdTransaction", 0}, {"Amount", 500.0}});
    insert("RentLog",
           {{"IdRentLog", RentPaid}, {"IdLease", Lease1}, {"IdTransaction", RentTrans}, {"Amount", 500.0}});
    insert("RentLog", {{"IdRentLog", RentPayment},
                       {"IdLease", Lease1},
                       {"IdTransaction", RentTrans},
                       {"Flags", int(RentLogFlags::Payment)},
                       {"Amount", -500.0}});

    insert("Mortgage", {{"IdMortgage", Mortgage1},
                        {"IdBuilding", Building1},
                        {"Description", "First loan"},
                        {"AccountNumber", "LN-1"}});
    insert("MortgageLog", {{"IdMortgageLog", MtgUnpaid}, {"IdMortgage", Mortgage1}, {"IdTransaction", 0}});
    insert("MortgageLog",
           {{"IdMortgageLog", MtgPaid}, {"IdMortgage", Mortgage1}, {"IdTransaction", MortgageTrans}});
    insert("MortgageLog", {{"IdMortgageLog", MtgPayment},
                           {"IdMortgage", Mortgage1},
                           {"IdTransaction", MortgageTrans},
                           {"Flags", int(MortgageLogFlags::Payment)}});

    insert("AutoEvent", {{"IdAutoEvent", AutoEvent1},
                         {"IdLease", Lease1},
                         {"IdTenant", Tenant1},
                         {"IdBuilding", Building1},
                         {"IdUnit", Unit1},
                         {"IdMortgage", Mortgage1},
                         {"IdWorkOrder", WorkOrder1},
                         {"DebitType", dbType::Account},
                         {"DebitID", Owner1},
                         {"CreditType", dbType::Tenant},
                         {"CreditID", Tenant1},
                         {"TriggerType", dbType::Lease},
                         {"TriggerID", Lease1}});
    insert("WorkOrder", {{"IdWorkOrder", WorkOrder1},
                         {"IdUnit", Unit1},
                         {"IdAppliance", Appliance1},
                         {"ShortDesc", "Leaky tap"}});
    insert("WOItem", {{"IdWOItem", WOItem1}, {"IdWorkOrder", WorkOrder1}, {"Description", "Called plumber"}});
    insert("Appliance", {{"IdAppliance", Appliance1},
                         {"IdUnit", Unit1},
                         {"ApplianceType", "Stove"},
                         {"Manufacturer", "Acme"}});
    insert("SvcContract",
           {{"IdSvcContract", SvcContract1}, {"IdBuilding", Building1}, {"IdAppliance", Appliance1}});
    insert("Room", {{"IdRoom", Room1}, {"IdUnit", Unit1}, {"RoomType", "Kitchen"}});
    insert("Content", {{"IdContent", Content1}, {"IdUnit", Unit1}, {"Description", "Sofa"}});
    insert("Deposit",
           {{"IdDeposit", DepositB1}, {"IdBuilding", Building1}, {"IdUnit", 0}, {"Amount", 100.0}});
    insert("Deposit", {{"IdDeposit", DepositU1}, {"IdBuilding", 0}, {"IdUnit", Unit1}, {"Amount", 50.0}});
    insert("StatusLog", {{"IdUnit", Unit1}});
    insert("Mileage", {{"IdMileage", Mileage1}, {"IdBuilding", Building1}, {"Mileage", 12.0}});
    insert("Doc", {{"IdDoc", Doc1}, {"Description", "Lease letter"}});
    insert("Analysis", {{"IdAnalysis", Analysis1}, {"Description", "Duplex"}});
    insert("DiscNote", {{"IdDiscNote", DiscNote1}, {"Description", "Note"}});
    insert("Users", {{"IdUser", 1}, {"UserName", "Administrator"}});

    // One linked file for every record, its id 5000 plus the record's.
    const std::vector<std::pair<int, int>> owners = {{dbType::Account, Owner1},
                                                     {dbType::Account, Manager1},
                                                     {dbType::Lease, Lease1},
                                                     {dbType::Mortgage, Mortgage1},
                                                     {dbType::Alert, Alert4},
                                                     {dbType::Tenant, Tenant1},
                                                     {dbType::WorkOrder, WorkOrder1},
                                                     {dbType::Incident, Incident1},
                                                     {dbType::Appliance, Appliance1},
                                                     {dbType::Room, Room1},
                                                     {dbType::Transaction, RentTrans},
                                                     {dbType::Transaction, PlainTrans},
                                                     {dbType::Mileage, Mileage1},
                                                     {dbType::Owner, OwnerLink1},
                                                     {dbType::Manager, ManagerLink1},
                                                     {dbType::AutoEvent, AutoEvent1},
                                                     {dbType::Content, Content1},
                                                     {dbType::ServiceContract, SvcContract1},
                                                     {dbType::MortgageLog, MtgUnpaid},
                                                     {dbType::WorkOrderHistory, WOItem1},
                                                     {dbType::Document, Doc1},
                                                     {dbType::Building, Building1},
                                                     {dbType::Building, Building2},
                                                     {dbType::Unit, Unit1},
                                                     {dbType::Unit, Unit3},
                                                     {dbType::RentLog, RentUnpaid},
                                                     {dbType::Analysis, Analysis1},
                                                     {dbType::DiscNote, DiscNote1}};
    for (const auto& [type, id] : owners)
        insert("FileObject",
               {{"IdFileObject", 5000 + id}, {"dbType", type}, {"IdOwner", id}, {"FilePath", "/tmp/x"}});
}

void DeleteFixture::SetUp()
{
    database = std::make_unique<TestDatabase>();
    ASSERT_TRUE(database->isOpen()) << database->error().toStdString();
    Transaction tx; // one write to disk instead of one per row
    insertRecords();
    ASSERT_TRUE(tx.commit());
    oldConfirmDelete = ConfirmDelete;
    ConfirmDelete = true;
}

void DeleteFixture::TearDown()
{
    ConfirmDelete = oldConfirmDelete;
    database.reset();
}

Snapshot DeleteFixture::snapshot() const
{
    Snapshot shot;
    RecordsetPtr tables = db_OpenRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    EXPECT_TRUE(tables);
    if (!tables)
        return shot;
    for (; !tables->IsEOF(); tables->MoveNext()) {
        const QString table = tables->field(0).toString();
        RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM %1").arg(db_QuoteName(table)));
        EXPECT_TRUE(rs) << table.toStdString();
        if (!rs)
            continue;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const std::string key = (table + QLatin1Char(' ') + rs->field(0).toString()).toStdString();
            auto& row = shot[key];
            for (int i = 0; i < rs->FieldCount(); ++i)
                row[rs->fieldInfo(i).name.toStdString()] = rs->field(i).toString().toStdString();
        }
    }
    return shot;
}

std::set<std::string> DeleteFixture::diff(const Snapshot& before, const Snapshot& after)
{
    std::set<std::string> out;
    for (const auto& [key, row] : before) {
        const auto it = after.find(key);
        if (it == after.end()) {
            out.insert("-" + key);
            continue;
        }
        for (const auto& [field, value] : row) {
            const auto now = it->second.find(field);
            if (now != it->second.end() && now->second != value)
                out.insert("~" + key + " " + field + "=" + now->second);
        }
    }
    for (const auto& [key, row] : after) {
        if (!before.count(key))
            out.insert("+" + key);
    }
    return out;
}

void DeleteFixture::failDeletesOn(const QString& table)
{
    ASSERT_TRUE(db_Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 BEGIN "
                                          "SELECT RAISE(ABORT, 'injected failure'); END")
                               .arg(db_QuoteName(QStringLiteral("fail_") + table), db_QuoteName(table))))
        << db_LastError().toStdString();
}

} // namespace fixture
